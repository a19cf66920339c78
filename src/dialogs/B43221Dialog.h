#pragma once
// The B43221 prop offer: a banner under the board while it is nearly full. It slides in,
// its warning sign pulses, and it withdraws itself after B43221RemoveSlideNumber moves.
// "ad" (only while the player could move) takes the offer: input closes, the banner goes and
// a rewarded video (ManagerAd play type 3) decides; its outcome reaches the game screen
// through the ads' game sink (GamePlayDialog::B43221Result), which gives input back.
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {
class Image;
}

namespace UI {

class B43221Dialog : public Engine::Component {
 public:
  static constexpr const char* DialogName = "B43221Dialog";

  Engine::Ref<Engine::Image> warningImg;

  // A strip 1000 x 150 on screen, built at half size (the banner shows at scale 2) and
  // placed under the ready row: the warning sign, the offer, the "ad" button, a close button.
  static void BuildTemplate(Engine::GameObject& root);

  // "ad" or "close"; anything else only clicks.
  void OnBtnClk(const std::string& btnType);
  // After each move of the player (the turn resolution calls it).
  void CheckRemove();
  int StartSlideNumber() const { return _startSlideNumber; }

 protected:
  void Start() override;

 private:
  void Close();

  int _startSlideNumber = -1;
  bool _closed = false;
};

}  // namespace UI
