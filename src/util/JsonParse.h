#pragma once
// Reads a data table by resource name: "<asset dir>/<jsonPath>.json". The asset directory is
// the program's (engine/sys/AssetDir.h) unless SetAssetDir chose another. T gives its own reader,
// static std::optional<T> FromJson(const nlohmann::json&); a missing, unreadable or
// ill-shaped resource logs one line and yields a new, empty T.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/log/Log.h"

namespace Models {

class JsonResource {
 public:
  static void SetAssetDir(std::filesystem::path dir);
  static std::filesystem::path AssetDir();
  // The parsed resource, or nullopt (logged) when it is missing or not JSON.
  static std::optional<nlohmann::json> Load(std::string_view jsonPath);
  static void ResetState();
};

template <typename T>
class JsonParse {
 public:
  static T GetDataFromPath(std::string_view jsonPath) {
    auto j = JsonResource::Load(jsonPath);
    if (!j) return T{};
    std::optional<T> data = T::FromJson(*j);
    if (!data) {
      Engine::Log::Warn("data resource {} does not have the expected shape; using an empty table", jsonPath);
      return T{};
    }
    return std::move(*data);
  }
};

}  // namespace Models
