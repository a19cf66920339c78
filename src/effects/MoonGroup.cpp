#include "effects/MoonGroup.h"

#include <cmath>

#include "board/Constant.h"
#include "engine/tween/Tween.h"

namespace UI {

float MoonGroup::TurnSeconds() {
  return Models::Constant::IsVariant(Models::LayoutVariant::V3) ? 40.0f : 240.0f;
}

void MoonGroup::Start() {
  Engine::GameObject* m = moon.Get();
  if (!m) return;
  const float rest = m->LocalRotation();
  const Engine::Ref<Engine::GameObject> ref = m;
  // The angle moves on in steps too small to see (the rim moves well under a pixel), so the
  // frames between two steps are the same picture and are not drawn again.
  auto turn = [ref, rest](float turned) {
    if (Engine::GameObject* go = ref.Get()) go->SetLocalRotation(rest + std::round(turned / AngleStep) * AngleStep);
  };
  auto alive = [ref] {
    const Engine::GameObject* go = ref.Get();
    return go != nullptr && !go->IsDestroying();
  };
  Engine::Tween::To<float>([] { return 0.0f; }, std::move(turn), -360.0f, TurnSeconds(), std::move(alive))
      ->SetTarget(m->InstanceId())
      ->SetEase(Engine::Ease::Linear)
      ->SetLoops(-1);
}

}  // namespace UI
