#pragma once
// The moon turns slowly and for ever, a whole turn in 40 s in variant "3" and in 240 s in the
// others, starting from whatever angle it has.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class MoonGroup : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> moon;

  // Seconds per turn in the current layout variant.
  static float TurnSeconds();

 protected:
  void Start() override;
};

}  // namespace UI
