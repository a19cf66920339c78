#pragma once
// The real game scene with a restored board whose top row is a known drag target, and a
// finger driven through the engine's input: press on a view, slide by canvas units, release.
// The scene runs at the reference resolution, so one canvas unit is one pixel.
#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/BlockItem.h"
#include "game/ReadyGroup.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace GameViewsTest {

using E2E::BlockRecords;
using Models::Blocks;

class DragTest : public E2E::GameFixture {
 protected:

  // Three support rows under a top row of blue 1 at column 0, the target (yellow, length 2)
  // at column 2 and red 2 at column 6: the target slides over columns 1..4.
  void StartWithTarget(const std::string& variant = "3", int targetSpecial = 0, int targetIce = 0) {
    BlockRecords board;
    for (int row = 0; row < 3; ++row) {
      board.push_back({1, 1, row * 8 + 0, 0, 0, 0});
      board.push_back({2, 2, row * 8 + 3, 0, 0, 0});
      board.push_back({1, 3, row * 8 + 6, 0, 0, 0});
    }
    board.push_back({1, 1, 24 + 0, 0, 0, 0});
    board.push_back({2, 5, 24 + 2, targetSpecial, targetIce, 0});
    board.push_back({2, 4, 24 + 6, 0, 0, 0});
    SaveBoard(board);
    Start(variant);
  }

  // New rows rise under the board, so the target row is always the top one.
  int TargetPos() const { return (Blocks::GetHangNum() - 1) * 8 + 2; }
  UI::BlockItem* Target() { return Screen().GetBlockItemByPosIndex(TargetPos()); }

  static float ColumnX(int column) {
    return static_cast<float>(Models::Constant::BlockGroupEdgeLeft + column * Models::Constant::BlockWidth);
  }
  static float Cell() { return static_cast<float>(Models::Constant::BlockWidth); }

  Engine::Vec2 ScreenOf(UI::BlockItem* item) {
    Engine::Vec2 screen;
    const Engine::Vec2 local{static_cast<float>(item->GetLength()) * Cell() / 2.0f, Cell() / 2.0f};
    EXPECT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(item->GetGameObject(), local, screen));
    return screen;
  }

  // Finger 0 goes down on the item and stays.
  void Press(UI::BlockItem* item) {
    _finger = ScreenOf(item);
    Engine::Input::InjectTouchDown(0, _finger.x, _finger.y);
    Frames(2);
  }
  // Moves the finger to the press point plus (dx, dy) canvas units.
  void SlideTo(float dx, float dy = 0.0f) {
    Engine::Input::InjectTouchMove(0, _finger.x + dx, _finger.y + dy);
    Frames(1);
    _at = {dx, dy};
  }
  // Lifts the finger where it is; the release is reported in the lift frame, and one more frame
  // lets what it started get going.
  void Lift() {
    Engine::Input::InjectTouchUp(0, _finger.x + _at.x, _finger.y + _at.y);
    Frames(2);
    _at = {};
  }
  void Drag(UI::BlockItem* item, float dx, float dy = 0.0f) {
    Press(item);
    SlideTo(dx / 2, dy / 2);
    SlideTo(dx, dy);
    Lift();
  }

  Engine::GameObject* LightEff() { return Screen().blockBgLightEff.Get(); }
  Engine::GameObject* BgTip() { return Screen().blockBgTip.Get(); }
  Engine::GameObject* LightTip() { return Screen().blockLightTip.Get(); }
  static float LeftOf(Engine::GameObject* go) { return go->LocalPosition().x - go->Pivot().x * go->Size().x; }

  Engine::Vec2 _finger;
  Engine::Vec2 _at;
};

}  // namespace GameViewsTest
