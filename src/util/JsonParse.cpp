/*
 * Turns a resource name into a file path under a settable folder, reads the file and parses it,
 * answering failures with a log line and an empty optional. Nothing is cached, so a changed folder
 * or file shows on the next Load.
 */
#include "util/JsonParse.h"

#include <fstream>
#include <sstream>

#include "engine/sys/AssetDir.h"

namespace Models {
namespace {

struct State {
  std::filesystem::path assetDir = Engine::Sys::AssetDir();
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void JsonResource::SetAssetDir(std::filesystem::path dir) { S().assetDir = std::move(dir); }

std::filesystem::path JsonResource::AssetDir() { return S().assetDir; }

std::optional<nlohmann::json> JsonResource::Load(std::string_view jsonPath) {
  // Resource names are relative paths inside the asset folder; anything else is refused.
  std::filesystem::path rel(jsonPath);
  // Joining an absolute path to the folder would replace the folder altogether.
  bool safe = !jsonPath.empty() && rel.is_relative();
  // Compared part by part: "a/../b" is refused, "a..b" is allowed.
  for (const auto& part : rel) safe = safe && part != "..";
  if (!safe) {
    Engine::Log::Warn("data resource name {} is not a relative resource path", jsonPath);
    return std::nullopt;
  }
  // The ending is appended as text, so "v1.2" becomes "v1.2.json".
  auto file = S().assetDir / (std::string(jsonPath) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Engine::Log::Warn("data resource {} not found at {}", jsonPath, file.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    Engine::Log::Warn("data resource {} is not valid JSON", jsonPath);
    return std::nullopt;
  }
  return j;
}

void JsonResource::ResetState() { S() = State{}; }

}  // namespace Models
