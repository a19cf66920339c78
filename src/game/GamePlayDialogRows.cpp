// The queue of rows waiting to rise, the rise and fall animations of the views, and the
// removal of single views.
#include "board/Constant.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"
#include "game/ReadyGroup.h"
#include "util/Tools.h"

namespace UI {

using Models::Blocks;
using Models::Constant;
using Models::Player;

// Keeps the queue and its preview filled. Outside the guide, a combo count of zero or less is
// renewed from CheckSpecialProtect; while it is positive, each call spends one and puts a row from
// GetNextBlocksDataCanClear at the front, so that row rises before those already waiting. Ordinary
// rows join the back. The preview shows the front row, the next to rise.
void GamePlayDialog::AddReadyBlockItems() {
  if (!Player::IsInGuide() && _spComboNum <= 0) {
    _spComboNum = Blocks::CheckSpecialProtect();
    // With at least two rows to spare under the limit for the score, a granted count is replaced
    // by a draw of 1 or 0. For a limit of 8, a GetHangNum of 6 or less gets the draw, while 7
    // keeps the full count.
    if (_spComboNum > 0 && Blocks::GetHangNum() <= Blocks::GetMaxHangNumByScore(Player::GetCurScore()) - 2) {
      _spComboNum = Other::Tools::GetNumFromRange(0, 100) >= 50 ? 1 : 0;
    }
  }
  if (_spComboNum <= 0) {
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  } else {
    _readyBlocksData.insert(_readyBlocksData.begin(), Blocks::GetNextBlocksDataCanClear());
    _spComboNum -= 1;
  }
  if (ReadyGroup* ready = readyGroup ? readyGroup->GetComponent<ReadyGroup>() : nullptr) {
    ready->UpdateReadyGroup(_readyBlocksData.front());
  }
}

// The order matters: the model moves up first, then the views, which empties the bottom cells
// before the new row's views are created. The queue is refilled only after its front has been
// erased, so the preview moves on to the following row.
void GamePlayDialog::AddBlockItems() {
  if (_readyBlocksData.empty()) _readyBlocksData.push_back(Blocks::GetNextBlocksData());
  Blocks::UpBlocks();
  UpBlockItemsAnim();
  const Models::BlockRow row = _readyBlocksData.front();
  Blocks::AddBlocks(row);
  for (const Models::BlockData& record : row) {
    BlockItem* item = CreateBlockItem(record, false);
    if (!item) continue;
    Engine::GameObject* go = item->GetGameObject();
    Engine::Vec3 p = go->LocalPosition();
    // The height the view has after creation is its resting place; it is then put one block below
    // the bottom edge and rises back to it.
    const float target = p.y;
    p.y = static_cast<float>(Constant::BlockGroupEdgeBottom - Constant::BlockHeight);
    go->SetLocalPosition(p);
    Engine::Tween::LocalMoveY(go, target, Constant::UpAnimTime)->SetEase(_easeEff);
    item->LastDownOffsetY = 0;
  }
  _readyBlocksData.erase(_readyBlocksData.begin());
  AddReadyBlockItems();
}

void GamePlayDialog::UpBlockItemsAnim() {
  // Runs from the top cell down so that each destination has already been vacated. If BoardLie
  // were 8, cell 3 would move to 11; going upwards, it would overwrite the view in 11 before that
  // one had moved to 19.
  for (int i = Models::BoardCells - 1; i >= 0; --i) {
    BlockItem* item = GetBlockItemByPosIndex(i);
    if (!item) continue;
    _itemList[static_cast<std::size_t>(i)] = nullptr;
    if (i + Models::BoardLie >= Models::BoardCells) {
      // Rises only happen below the top row; a view up there has nowhere to go.
      Engine::Log::Error("GamePlayDialog.UpBlockItemsAnim: a view at {} would leave the board", i);
      RemoveBlockItemOtherEff(item);
      if (_blockItemsPool) _blockItemsPool->Put(item->GetGameObject());
      continue;
    }
    _itemList[static_cast<std::size_t>(i + Models::BoardLie)] = item;
    Engine::GameObject* go = item->GetGameObject();
    const Engine::Vec3 p = go->LocalPosition();
    // Whatever still moves the view (a landing rise, an effect's endless shake) stops here; the
    // view is put on its row and rises from there.
    Engine::Tween::Kill(go);
    const float target = static_cast<float>(Constant::BlockGroupEdgeBottom +
                                            Constant::BlockHeight * Blocks::GetHangByPos(i + Models::BoardLie));
    go->SetLocalPosition({static_cast<float>(Constant::BlockGroupEdgeLeft +
                                             Constant::BlockWidth * Blocks::GetLieByPos(i)),
                          target - static_cast<float>(Constant::BlockHeight), p.z});
    Engine::Tween::LocalMoveY(go, target, Constant::UpAnimTime)->SetEase(_easeEff);
    item->LastDownOffsetY = 0;
  }
  Manager::ManagerAudio::PlaySound("blockUp", 0.0f);
}

// Each entry holds a signed row offset and a source cell. With BoardLie at 8, offset -2 from cell
// 19 gives cell 3. Entries are applied in list order, so a destination must be vacated by an
// earlier entry or its view loses its slot.
void GamePlayDialog::DownBlockItemsAnim(const std::vector<Models::FallData>& downList) {
  for (const Models::FallData& entry : downList) {
    const int d = entry[0];
    const int from = entry[1];
    const int to = from + Models::BoardLie * d;
    BlockItem* item = GetBlockItemByPosIndex(from);
    if (!item || to < 0 || to >= Models::BoardCells) {
      // A missing view or a target off the board only raises this flag; the remaining entries
      // still fall.
      _downBlockItemNull = true;
      continue;
    }
    _itemList[static_cast<std::size_t>(from)] = nullptr;
    _itemList[static_cast<std::size_t>(to)] = item;
    Engine::GameObject* go = item->GetGameObject();
    // The fall starts from the view's own cell, whatever moved it before (a rise still landing,
    // an effect's shake that would put it back where it stood when it began).
    Engine::Tween::Kill(go);
    const float target =
        static_cast<float>(Constant::BlockGroupEdgeBottom + Constant::BlockHeight * Blocks::GetHangByPos(to));
    go->SetLocalPosition(
        {static_cast<float>(Constant::BlockGroupEdgeLeft + Constant::BlockWidth * Blocks::GetLieByPos(to)),
         static_cast<float>(Constant::BlockGroupEdgeBottom + Constant::BlockHeight * Blocks::GetHangByPos(from)),
         go->LocalPosition().z});
    Engine::Tween::LocalMoveY(go, target, Constant::DownAnimTime)->SetEase(_easeEff);
    item->LastDownOffsetY = d;
  }
}

// The slot is emptied at once, even when the view goes on fading, so a new view can take the cell
// straight away. An index off the board or an empty cell does nothing.
void GamePlayDialog::RemoveBlockItemByIndex(int index, bool showAnim) {
  if (index < 0 || index >= Models::BoardCells) return;
  BlockItem* item = _itemList[static_cast<std::size_t>(index)].Get();
  _itemList[static_cast<std::size_t>(index)] = nullptr;
  if (!item) return;
  Engine::GameObject* go = item->GetGameObject();
  auto* group = go->GetComponent<Engine::CanvasGroup>();
  if (showAnim && group) {
    Engine::Tween::Kill(go);
    // The fade outlasts this call, so the callback holds a Ref and checks that the view still
    // exists.
    const Engine::Ref<BlockItem> ref(item);
    Engine::Tween::Fade(group, 0.0f, Constant::BlockRemoveTime)->OnComplete([this, ref] {
      BlockItem* gone = ref.Get();
      if (!gone) return;
      RemoveBlockItemOtherEff(gone);
      if (_blockItemsPool) _blockItemsPool->Put(gone->GetGameObject());
    });
    return;
  }
  Engine::Tween::Kill(go);
  RemoveBlockItemOtherEff(item);
  if (_blockItemsPool) {
    _blockItemsPool->Put(go);
  } else {
    Engine::Destroy(go);
  }
}

// Replaces the whole queue. An empty one leaves the preview as it was, and AddBlockItems fetches a
// row itself when it finds nothing waiting.
void GamePlayDialog::SetReadyBlocksData(std::vector<Models::BlockRow> rows) {
  _readyBlocksData = std::move(rows);
  if (_readyBlocksData.empty()) return;
  if (ReadyGroup* ready = readyGroup ? readyGroup->GetComponent<ReadyGroup>() : nullptr) {
    ready->UpdateReadyGroup(_readyBlocksData.front());
  }
}

// Counts matches over all waiting rows, not just the front one, and skips null records. A count of
// zero or less is met even by an empty queue.
bool GamePlayDialog::ReadyGroupHaveBlockSpecialType(int specialType, int count) const {
  int found = 0;
  for (const Models::BlockRow& row : _readyBlocksData) {
    for (const Models::BlockData& r : row) {
      if (r && (*r)[+Blocks::Key::Special] == specialType) ++found;
    }
  }
  return found >= count;
}

}  // namespace UI
