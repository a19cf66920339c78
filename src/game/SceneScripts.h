#pragma once
// The game scene's controllers, found once at scene start on the object "GamePlayDialog"
// (the game screen, its effect controller and its achievement pop-up live there). Callers ask
// here instead of holding pointers: an answer is null once the scene is gone, and a caller
// that gets null logs and does nothing.
#include <string_view>

#include "engine/core/GameObject.h"

namespace UI {

class GamePlayDialog;

class SceneScripts {
 public:
  static constexpr std::string_view GamePlayObjectName = "GamePlayDialog";

  // Finds the scene object "GamePlayDialog"; absent (logged) when the scene has none.
  static void InitData();
  static Engine::GameObject* GamePlayObject();
  static GamePlayDialog* GamePlayScript();
  // Any component of the game screen's object: Get<EffectController>(), Get<AchievementTips>().
  template <typename T>
  static T* Get() {
    Engine::GameObject* go = GamePlayObject();
    return go ? go->GetComponent<T>() : nullptr;
  }
  static void ResetState();
};

}  // namespace UI
