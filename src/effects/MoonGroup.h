#pragma once
// The moon turns slowly and for ever, a whole turn in 40 s in variant "3" and in 240 s in the
// others, starting from whatever angle it has. Its angle advances in steps of AngleStep
// degrees (18 a second in variant "3", 3 in the others), so a turning moon is redrawn only
// when it has visibly moved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class MoonGroup : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> moon;

  // Seconds per turn in the current layout variant.
  static float TurnSeconds();
  static constexpr float AngleStep = 0.5f;

 protected:
  void Start() override;
};

}  // namespace UI
