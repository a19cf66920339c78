#include "effects/MoonGroup.h"

#include "board/Constant.h"
#include "engine/tween/Tween.h"

namespace UI {

float MoonGroup::TurnSeconds() {
  return Models::Constant::IsVariant(Models::LayoutVariant::V3) ? 40.0f : 240.0f;
}

void MoonGroup::Start() {
  Engine::GameObject* m = moon.Get();
  if (!m) return;
  Engine::Tween::LocalRotate(m, -360.0f, TurnSeconds(), Engine::RotateMode::FastBeyond360)
      ->SetRelative()
      ->SetEase(Engine::Ease::Linear)
      ->SetLoops(-1);
}

}  // namespace UI
