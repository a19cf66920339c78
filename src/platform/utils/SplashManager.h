#pragma once
// Fades the splash in, holds it, then loads the next scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace MyApp::Utils {

class SplashManager : public Engine::Component {
 public:
  float DelayTime = 1.0f;  // seconds of game time at full opacity before the next scene
  float Speed = 1.0f;      // opacity per second
  std::string SceneName;
  Engine::Ref<Engine::CanvasGroup> CanvasGroup;
  bool isCan = false;
  float ShowLogoDelayTime = 1.0f;
  float HideLogoTime = 1.0f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace MyApp::Utils
