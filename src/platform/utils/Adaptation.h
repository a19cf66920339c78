#pragma once
// Moves the top UI down, clear of a notch or status bar: by the distance between the top
// edge of the screen and the top of its safe area (in canvas units under a scaled canvas).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace MyApp::Utils {

class Adaptation : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> topUI;

  // Screen pixels the top edge is covered by (screen height - (safe-area y + height)),
  // never negative.
  static float TopInset();

 protected:
  void Awake() override;
};

}  // namespace MyApp::Utils
