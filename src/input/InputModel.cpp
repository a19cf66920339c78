#include "input/InputModel.h"

#include <any>

#include "board/Blocks.h"
#include "data/Player.h"
#include "engine/log/Log.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace Models {

void InputModel::Start() {
  const Engine::Ref<InputModel> self(this);
  _downToken = Trel::TouchManager::OnTouchDown().Subscribe([self](Trel::TouchFinger& f) {
    if (InputModel* m = self.Get()) m->OnTouchDown(f);
  });
  _moveToken = Trel::TouchManager::OnTouchMove().Subscribe([self](Trel::TouchFinger& f) {
    if (InputModel* m = self.Get()) m->OnTouchMove(f);
  });
  _upToken = Trel::TouchManager::OnTouchUp().Subscribe([self](Trel::TouchFinger& f) {
    if (InputModel* m = self.Get()) m->OnTouchUp(f);
  });
}

void InputModel::OnDestroy() {
  Trel::TouchManager::OnTouchDown().Unsubscribe(_downToken);
  Trel::TouchManager::OnTouchMove().Unsubscribe(_moveToken);
  Trel::TouchManager::OnTouchUp().Unsubscribe(_upToken);
  _downToken = _moveToken = _upToken = 0;
}

void InputModel::Update() { Trel::TouchManager::InputManagerLoop(); }

Engine::Component* InputModel::CurrentBlockItem() const { return _currentBlockItem.Get(); }

BlockDrag* InputModel::CurrentDrag() const { return dynamic_cast<BlockDrag*>(_currentBlockItem.Get()); }

void InputModel::OnTouchDown(Trel::TouchFinger& finger) {
  if (!Player::UserCanMove() || Player::IsBlockMoving()) return;
  Trel::Touchable* touchable = finger.touchable.Get();
  if (touchable == nullptr) return;
  const auto* record = std::any_cast<BlockData>(&touchable->objectID);
  if (record == nullptr || !*record) return;  // a touchable that is not a block
  if (!blockItemByPosIndex) {
    Engine::Log::Warn("InputModel.OnTouchDown: no game screen in the scene");
    return;
  }
  _currentBlockItem = blockItemByPosIndex((**record)[+Blocks::Key::Pos]);
  BlockDrag* item = CurrentDrag();
  if (item == nullptr) return;
  item->OnPointerDown();
  item->OnBeginDrag(finger.TouchPosition());
}

void InputModel::OnTouchMove(Trel::TouchFinger& finger) {
  BlockDrag* item = CurrentDrag();
  if (!finger.touchable.IsAlive() || item == nullptr) return;
  item->OnDrag(finger.StartDragDelta());
}

void InputModel::OnTouchUp(Trel::TouchFinger& finger) {
  BlockDrag* item = CurrentDrag();
  if (item == nullptr) return;
  // A drag that runs always gets its end, even when the finger lost its target meanwhile;
  // otherwise the drag flag would keep every later drag out.
  if (!finger.touchable.IsAlive() && !item->IsDragRunning()) return;
  // A cancelled touch moved nothing: the block goes back to its column and no turn starts.
  if (finger.canceled && item->IsDragRunning()) item->OnDrag({0.0f, 0.0f});
  item->OnEndDrag();
  item->OnPointerUp();
}

}  // namespace Models
