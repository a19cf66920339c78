#pragma once
// The B421 prop offer: a button on the marked block of a dangerous board. A tap while the
// player could move hands the choice to a rewarded video (ManagerAd play type 2); its outcome
// reaches the game screen through the ads' game sink (GamePlayDialog::B421Result), which
// gives input back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace UI {

class EffectController;

class B421Eff : public Engine::Component {
 public:
  // The controller whose marker this is (set when it makes the marker).
  Engine::Ref<EffectController> controller;

  // "ad": nothing while a block is dragged or a turn resolves; otherwise the offer is taken
  // (b421_Clk), input closes, the hint is reset, the marker goes and the video is asked for.
  // Any other value does nothing.
  void OnBtnClk(const std::string& btnType);
};

}  // namespace UI
