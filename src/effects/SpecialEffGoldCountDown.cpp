/*
 * Counts down by chaining one tween sequence per number: each completion lowers the number and
 * calls Tick again. StartCountDown shows the first number at once but starts the chain only after
 * UpAnimTime. Both kinds of callback carry the serial they were made with and do nothing once a
 * restart has raised it.
 */
#include "effects/SpecialEffGoldCountDown.h"

#include "board/Constant.h"
#include "effects/EffectController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace UI {

using Engine::Tween;

void SpecialEffGoldCountDown::StartCountDown() {
  _remainingTime = Models::Constant::SpecialGoldCountDownNum;
  const int serial = ++_serial;
  ShowDigits();
  Engine::Delay::Run(
      this,
      [this, serial] {
        if (serial == _serial) Tick();
      },
      Models::Constant::UpAnimTime);
}

void SpecialEffGoldCountDown::Tick() {
  ShowDigits();
  Engine::GameObject* go = GetGameObject();
  auto* group = GetComponent<Engine::CanvasGroup>();
  const int serial = _serial;
  const Engine::Ref<SpecialEffGoldCountDown> self(this);
  auto next = [self, serial] {
    SpecialEffGoldCountDown* c = self.Get();
    if (!c || c->IsDestroying() || serial != c->_serial) return;
    // Tested before the decrement, so 0 also gets its full second: the completion of 1 lowers the
    // number to 0 and ticks once more, and the completion of 0 ends the run.
    if (c->_remainingTime <= 0) {
      // Copied out before Destroy, so the report to the controller does not read the component
      // being destroyed.
      const Engine::Ref<EffectController> controller = c->controller;
      Engine::Destroy(c->GetGameObject());
      if (EffectController* effects = controller.Get(); effects && effects->specialGoldEffCountDownEnd) {
        effects->specialGoldEffCountDownEnd(true);
      }
      return;
    }
    --c->_remainingTime;
    c->Tick();
  };
  // One second per number: the number pops in over the first half and holds the second. The
  // two halves are the clock; the pop only shows it.
  auto seq = Tween::Sequence();
  if (group) {
    seq->Append(Tween::Fade(group, 1.0f, 0.5f));
    seq->Append(Tween::Fade(group, 1.0f, 0.5f));
  } else {
    seq->AppendInterval(1.0f);
  }
  go->SetLocalScale({1.08f * 0.9f, 1.08f * 0.9f, 0.0f});
  // Inserted at 0 to run beside the clock; its 0.3 s fit inside the second and do not lengthen it.
  // The scale goes from 0.972 to 0.9.
  seq->Insert(0.0f, Tween::Scale(go, Engine::Vec3{0.9f, 0.9f, 0.0f}, 0.3f)->SetEase(Engine::Ease::OutBack));
  seq->SetTarget(go->InstanceId());
  seq->OnComplete(next);
}

void SpecialEffGoldCountDown::ShowDigits() {
  const int n = _remainingTime < 0 ? 0 : _remainingTime;
  auto sprite = [this](int d) -> Engine::SpritePtr {
    if (d < 0 || d >= static_cast<int>(numSpriteFrames.size())) return nullptr;
    return numSpriteFrames[static_cast<std::size_t>(d)];
  };
  Engine::Image* tens = num1.Get();
  Engine::Image* units = num2.Get();
  if (!units) return;
  if (n > 99) Engine::Log::Warn("SpecialEffGoldCountDown: {} has more than two digits; 99 is shown", n);
  const int shown = n > 99 ? 99 : n;
  // A single digit sits alone in the centre; with two, the units move 18 to the right, so 15 shows
  // 1 and then 5.
  if (shown < 10) {
    if (tens) tens->GetGameObject()->SetActive(false);
    units->GetGameObject()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    units->SetSprite(sprite(shown));
  } else {
    if (tens) {
      tens->GetGameObject()->SetActive(true);
      tens->SetSprite(sprite(shown / 10));
      tens->SetNativeSize();
    }
    units->GetGameObject()->SetLocalPosition({18.0f, 0.0f, 0.0f});
    units->SetSprite(sprite(shown % 10));
  }
  units->SetNativeSize();
}

}  // namespace UI
