#pragma once
// Takes the touch manager's finger events on the game screen and drives the drag of the block
// view under the finger. Added to the game screen's object at start-up; every frame it runs
// the touch manager's input pass, inside which the events arrive.
#include "engine/core/GameObject.h"
#include "input/TouchEvent.h"

namespace Trel {
struct TouchFinger;
}
namespace UI {
class BlockItem;
}

namespace Models {

class InputModel : public Engine::Component {
 public:
  void OnTouchDown(Trel::TouchFinger& finger);
  void OnTouchMove(Trel::TouchFinger& finger);
  void OnTouchUp(Trel::TouchFinger& finger);

  UI::BlockItem* CurrentBlockItem() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Ref<UI::BlockItem> _currentBlockItem;
  Trel::EventToken _downToken = 0;
  Trel::EventToken _moveToken = 0;
  Trel::EventToken _upToken = 0;
};

}  // namespace Models
