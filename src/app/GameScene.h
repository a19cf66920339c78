#pragma once
// The game scene, built in code: canvas (1080 x 1920 portrait, scaled to the screen), sky,
// board group with the drag decorations, ready strip, score panel, menu bar, effect layer,
// and the object "GamePlayDialog" carrying the game screen. Register() adds the scene
// "GameScene3" and the block view template "BlockItem"; the layout variant is chosen before
// the scene loads.
#include <string>

#include "engine/core/GameObject.h"

namespace App {

class GameScene {
 public:
  static constexpr const char* SceneName = "GameScene3";
  static constexpr const char* BlockItemTemplate = "BlockItem";

  // Registers the scene and the templates it uses (idempotent).
  static void Register();
  // "1", "2" or "3" (the default); anything else is logged and "3" is used.
  static void SetVariant(const std::string& variant);
  static const std::string& Variant();
  // The menu's debug buttons ("delAllData", "addScore"), for testing a build; off for players.
  static void SetDebugMenu(bool on);

  // What the builder made, for tools and tests; absent once the scene is gone.
  struct Objects {
    Engine::Ref<Engine::GameObject> canvas;
    Engine::Ref<Engine::GameObject> gamePlay;
    Engine::Ref<Engine::GameObject> blockGroup;
    Engine::Ref<Engine::GameObject> readyGroup;
    Engine::Ref<Engine::GameObject> scoreGroup;
    Engine::Ref<Engine::GameObject> effGroup;
  };
  static const Objects& Built();

  static void ResetState();
};

}  // namespace App
