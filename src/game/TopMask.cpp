/*
 * Runs the sweeping light as an endless chain of delayed calls: each ShowLightAnim schedules the
 * next, and the hide and wait flags only decide whether that turn moves the light. StartShow
 * should therefore run once, as a second call would start a second chain.
 */
#include "game/TopMask.h"

#include "engine/res/Material.h"
#include "engine/time/Delay.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;

void TopMask::StartShow() {
  // Taken before the first sweep moves the light; every sweep starts again from here.
  if (GameObject* light = lightEff.Get()) _originalLightEffPos = light->Position();
  ShowLightAnim();
}

void TopMask::ShowLightAnim() {
  GameObject* light = lightEff.Get();
  if (light && !_isHiding && _showWaitTimeOver) {
    Tween::Kill(light);
    light->SetPosition(_originalLightEffPos);
    if (auto* image = light->GetComponent<Engine::Image>()) {
      auto fade = Tween::Sequence();
      fade->Append(Tween::Fade(image, LightAlpha, 1.0f));
      fade->Append(Tween::Fade(image, 0.0f, 1.0f)->SetDelay(2.0f));
    }
    // The target is the start's x with its sign turned, so with the plate centred on x 0 a light
    // resting at -380 ends at 380.
    Tween::MoveX(light, -_originalLightEffPos.x, MoveTime)->SetEase(Engine::Ease::Linear);
    ++_sweeps;
  }
  Engine::Delay::Run(this, [this] { ShowLightAnim(); }, IntervalTime);
}

void TopMask::ShowLight() {
  _isHiding = false;
  if (GameObject* light = lightEff.Get()) light->SetActive(true);
  // ShowLight starts no sweep itself; a turn that falls within the wait is skipped.
  _showWaitTimeOver = false;
  Engine::Delay::Run(this, [this] { _showWaitTimeOver = true; }, ShowWaitTime);
}

void TopMask::HideLight() {
  _isHiding = true;
  if (GameObject* light = lightEff.Get()) light->SetActive(false);
}

TopMask* TopMask::Build(GameObject& root) {
  root.AddComponent<Engine::RectMask>();
  auto* mask = root.AddComponent<TopMask>();
  // The band rests just off the plate's left edge and crosses to the same distance past
  // the right one; it is taller than the plate, which clips its slanted ends.
  const Engine::Vec2 size = root.Size();
  GameObject* light = GameObject::Create("lightEff", &root);
  light->SetSize({180.0f, size.y + 60.0f});
  light->SetLocalPosition({-(size.x / 2.0f + 100.0f), 0.0f, 0.0f});
  auto* image = light->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  image->SetSpritePath("Images3/Score/top_light");
  image->SetMaterial(Engine::Material::Additive());
  // Invisible until the first sweep fades it in.
  image->SetAlpha(0.0f);
  mask->lightEff = light;
  return mask;
}

}  // namespace UI
