#pragma once
// The countdown on a gold block's skin (with SpecialGoldCountDownSwitch on): from
// SpecialGoldCountDownNum (15) down to 0, one second per number, then the gold block expires:
// the countdown destroys itself and calls the controller's specialGoldEffCountDownEnd
// (GamePlayDialog::SpecialGoldEffCountDownEnd(true)). From 15 the end comes about 16 s after
// the start. Runs on game time, so a paused game pauses it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
}

namespace UI {

class EffectController;

class SpecialEffGoldCountDown : public Engine::Component {
 public:
  // Tens and units digit images.
  Engine::Ref<Engine::Image> num1, num2;
  // Digit sprites 0 to 9.
  std::vector<Engine::SpritePtr> numSpriteFrames;
  Engine::Ref<EffectController> controller;

  void StartCountDown();
  int RemainingTime() const { return _remainingTime; }

 private:
  void Tick();
  void ShowDigits();

  int _remainingTime = 0;
  int _serial = 0;  // a restart drops the ticks of the run before
};

}  // namespace UI
