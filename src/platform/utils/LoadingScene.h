#pragma once
// The loading scene's one job: enter the game scene.
#include "engine/core/Component.h"

namespace MyApp::Utils {

class LoadingScene : public Engine::Component {
 public:
  static constexpr const char* GameSceneName = "GameScene";
  static constexpr const char* GameSceneVersion = "3";

 protected:
  void Awake() override;
};

}  // namespace MyApp::Utils
