#pragma once
// Takes the touch manager's finger events on the game screen and drives the drag of the block
// view under the finger. Added to the game screen's object at start-up; every frame it runs
// the touch manager's input pass, inside which the events arrive.
//
// Input sits below the game: the game screen installs the view lookup (blockItemByPosIndex)
// when it adds the component, and the views take their drag through BlockDrag.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "input/TouchEvent.h"

namespace Trel {
struct TouchFinger;
}

namespace Models {

// The drag operations of a block view, called by the input model in this order: press,
// begin, drag..., end, release. The game's block view (UI::BlockItem) is one.
class BlockDrag {
 public:
  virtual void OnPointerDown() = 0;
  // pos: the finger in the view's local space.
  virtual void OnBeginDrag(Engine::Vec2 pos) = 0;
  // pos: the finger's offset since it went down, in the view's local units.
  virtual void OnDrag(Engine::Vec2 pos) = 0;
  virtual void OnEndDrag() = 0;
  virtual void OnPointerUp() = 0;
  // The view's drag runs (it has begun and not yet ended).
  virtual bool IsDragRunning() const = 0;

 protected:
  ~BlockDrag() = default;
};

class InputModel : public Engine::Component {
 public:
  // The view (a component that is a BlockDrag) of the block whose record starts at posIndex,
  // or null; set by the game screen. Until it is set a touch drags nothing.
  std::function<Engine::Component*(int posIndex)> blockItemByPosIndex;

  void OnTouchDown(Trel::TouchFinger& finger);
  void OnTouchMove(Trel::TouchFinger& finger);
  void OnTouchUp(Trel::TouchFinger& finger);

  // The view touched by the current finger, or null.
  Engine::Component* CurrentBlockItem() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  BlockDrag* CurrentDrag() const;

  Engine::Ref<Engine::Component> _currentBlockItem;
  Trel::EventToken _downToken = 0;
  Trel::EventToken _moveToken = 0;
  Trel::EventToken _upToken = 0;
};

}  // namespace Models
