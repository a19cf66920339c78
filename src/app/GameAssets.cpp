/*
 * Gathers the names of the game's pictures, sounds and animation texts and hands each list to the
 * engine loader for its kind. PrepareGameAssets starts the work and WaitForGameAssets blocks on
 * it, so a wait belongs after a prepare. Picture names are read from the manifest on each prepare,
 * while sounds and texts are fixed lists.
 */
#include "app/GameAssets.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace App {
namespace {

// Every sprite the manifest lists (tests keep it and the art folder in step).
std::vector<std::string> ManifestSprites() {
  std::vector<std::string> paths;
  const auto text = Engine::Resources::LoadText("Images3/manifest");
  // Parsing with exceptions off turns a missing or broken manifest into a discarded value, which
  // fails is_object below and ends in the warning and an empty list.
  const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    Engine::Log::Warn("game assets: Images3/manifest.json lists no sprites; pictures load when first shown");
    return paths;
  }
  for (const auto& entry : json["sprites"]) {
    // An entry without a string path is skipped on its own; the rest of the list still loads.
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
      paths.push_back(entry["path"].get<std::string>());
  }
  return paths;
}

}  // namespace

std::span<const std::string> GameSounds() {
  // Built on the first call and kept until exit, so the returned span stays valid.
  static const std::vector<std::string> sounds = {
      "bg",          "blockUp",     "clear_1",       "clear_2",         "clear_3",       "clear_4",     "clear_5",
      "clear_6",     "countDown",   "effectAmazing", "effectExcellent", "effectGood",    "effectGreat", "effectPerfect",
      "frozen",      "gameOver",    "game_over",     "newBest",         "newRecord",     "numChange",   "ok",
      "sound_ButtonDown", "thunder", "toStone",      "userMove",        "wind"};
  return sounds;
}

std::span<const std::string> GameAnimationTexts() {
  static const std::vector<std::string> texts = {
      "Images3/Dialog/Anim/dialog_open", "Images3/Dialog/Anim/game_over", "Images3/Dialog/Anim/btn_again",
      "Images3/Dialog/Anim/man",         "Images3/Dialog/Anim/star",      "Images3/Dialog/Anim/achievement_eff",
      "Images3/Eff/Gold/gold_other",     "Images3/Man/man"};
  return texts;
}

void PrepareGameAssets() {
  const std::vector<std::string> sprites = ManifestSprites();
  Engine::Resources::PrepareSprites(sprites);
  Engine::Audio::PrepareClips(GameSounds());
  Engine::Resources::PrepareTexts(GameAnimationTexts());
}

void WaitForGameAssets() {
  Engine::Resources::WaitForPreparedWork();
  Engine::Audio::WaitForPreparedClips();
}

}  // namespace App
