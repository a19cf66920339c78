#include <gtest/gtest.h>

#include <cmath>

#include "DragFixture.h"
#include "app/GameScene.h"
#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "engine/core/Scenes.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "effects/EffectController.h"
#include "game/SceneScripts.h"

namespace GameViewsTest {
namespace {

using Models::Player;

TEST_F(DragTest, TheViewFollowsInsideTheFreeRangeAndTheReleaseStartsTheTurn) {
  StartWithTarget();
  UI::BlockItem* target = Target();
  ASSERT_NE(target, nullptr);
  const Models::BlockData record = target->GetData();
  const float startY = target->GetGameObject()->LocalPosition().y;

  Press(target);
  EXPECT_TRUE(Player::IsBlockMoving());
  ASSERT_TRUE(target->TmpEdgePos());
  EXPECT_EQ(*target->TmpEdgePos(), (std::array<int, 2>{static_cast<int>(ColumnX(1)), static_cast<int>(ColumnX(4))}));

  // It glides with the finger, not column by column, and ignores vertical motion.
  SlideTo(0.3f * Cell(), 200.0f);
  EXPECT_NEAR(target->GetGameObject()->LocalPosition().x, ColumnX(2) + 0.3f * Cell(), 0.01f);
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().y, startY);
  EXPECT_EQ(target->DeltaX(), 0);

  // Past the range it stops at the range's end, and so does the column light.
  SlideTo(6.0f * Cell());
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(4));
  EXPECT_EQ(target->DeltaX(), 2);
  EXPECT_FLOAT_EQ(LeftOf(LightEff()), ColumnX(4));
  SlideTo(-9.0f * Cell());
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(1));
  EXPECT_EQ(target->DeltaX(), -1);
  EXPECT_FLOAT_EQ(LeftOf(LightEff()), ColumnX(1));

  SlideTo(1.8f * Cell());  // 1.8 columns round to 2
  Lift();
  EXPECT_FALSE(Player::IsBlockMoving());
  EXPECT_FALSE(Player::UserCanMove());  // the turn runs
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 4);
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(4));
  ASSERT_TRUE(StepUntilInput());
  ExpectViewsMatchModel();
}

struct ReleaseCase {
  const char* name;
  float columns;  // finger offset in columns
  int expectedColumn;
};

TEST_F(DragTest, ReleaseRoundsToWholeColumnsAndLessThanHalfIsNoMove) {
  StartWithTarget();
  const ReleaseCase cases[] = {
      {"a little right", 0.2f, 2},
      {"just under half", 0.49f, 2},
      {"a little left", -0.45f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UI::BlockItem* target = Target();
    ASSERT_NE(target, nullptr);
    Drag(target, c.columns * Cell());
    EXPECT_TRUE(Player::UserCanMove()) << "no turn may start";
    EXPECT_FALSE(Player::IsBlockMoving());
    EXPECT_EQ(Status().SlideNumber, 0);
    EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(c.expectedColumn));
    EXPECT_FALSE(LightEff()->ActiveSelf());
    EXPECT_FALSE(BgTip()->ActiveSelf());
    EXPECT_FALSE(LightTip()->ActiveSelf());
  }
  // Exactly half a column rounds away from zero: one column in the drag's direction.
  UI::BlockItem* target = Target();
  const Models::BlockData record = target->GetData();
  Drag(target, -0.5f * Cell());
  EXPECT_FALSE(Player::UserCanMove());
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 1);
}

TEST_F(DragTest, DecorationsShowTheStartPlaceAndColumnThenHide) {
  StartWithTarget("3");
  UI::BlockItem* target = Target();
  ASSERT_NE(target, nullptr);
  const Engine::Vec3 start = target->GetGameObject()->LocalPosition();
  Press(target);
  // The ghost at the start place, the light over the block's columns, the glow on top.
  ASSERT_TRUE(BgTip()->ActiveSelf());
  EXPECT_FLOAT_EQ(LeftOf(BgTip()), start.x);
  EXPECT_FLOAT_EQ(BgTip()->Size().x, 2 * Cell());
  ASSERT_TRUE(LightEff()->ActiveSelf());
  EXPECT_FLOAT_EQ(LightEff()->Size().x, 2 * Cell());
  EXPECT_FLOAT_EQ(LightEff()->Size().y, 10 * Cell());
  ASSERT_TRUE(LightTip()->ActiveSelf());
  EXPECT_EQ(LightTip()->SiblingIndex(), LightTip()->Parent()->ChildCount() - 1);

  SlideTo(1.3f * Cell());
  // The ghost stays, the light jumps to the rounded column, the glow follows the block.
  EXPECT_FLOAT_EQ(LeftOf(BgTip()), start.x);
  EXPECT_FLOAT_EQ(LeftOf(LightEff()), ColumnX(3));
  const float glowCentre = LeftOf(LightTip()) + LightTip()->Size().x / 2;
  EXPECT_NEAR(glowCentre, target->GetGameObject()->LocalPosition().x + Cell(), 0.01f);

  Lift();
  EXPECT_FALSE(BgTip()->ActiveSelf());
  EXPECT_FALSE(LightEff()->ActiveSelf());
  EXPECT_FALSE(LightTip()->ActiveSelf());
}

TEST_F(DragTest, ADragAlwaysEndsCleanlyEvenWhenInputClosesMeanwhile) {
  StartWithTarget();
  UI::BlockItem* target = Target();
  ASSERT_NE(target, nullptr);
  const Models::BlockData record = target->GetData();
  Press(target);
  SlideTo(2.0f * Cell());
  ASSERT_TRUE(Player::IsBlockMoving());
  // Something closes input while the finger is down (a dialog, a restart).
  Player::SetUserCanMove(false);
  Lift();
  EXPECT_FALSE(Player::IsBlockMoving());
  EXPECT_FALSE(target->TmpEdgePos());
  EXPECT_FALSE(LightEff()->ActiveSelf());
  EXPECT_FALSE(BgTip()->ActiveSelf());
  EXPECT_FALSE(LightTip()->ActiveSelf());
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(2));
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 2) << "no turn may start";
  EXPECT_EQ(Status().SlideNumber, 0);

  // Input opens again: the next drag is not shut out by a stale drag flag.
  Player::SetUserCanMove(true);
  Drag(target, 2.0f * Cell());
  EXPECT_EQ(Status().SlideNumber, 1);
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 4);
}

TEST_F(DragTest, ViewsRebuiltUnderTheFingerEndTheDrag) {
  StartWithTarget();
  // The views are rebuilt while a finger drags (a restart): the pooled view may sit idle or
  // come back with another record; either way the drag ends and the next one works.
  Press(Target());
  SlideTo(1.0f * Cell());
  ASSERT_TRUE(Player::IsBlockMoving());
  Player::SetUserCanMove(false);
  Screen().RemoveAllBlockItems();
  Screen().CreateBlocks(Blocks::GetBlocksData(), false);
  Lift();
  EXPECT_FALSE(Player::IsBlockMoving());
  EXPECT_FALSE(LightEff()->ActiveSelf());

  Player::SetUserCanMove(true);
  UI::BlockItem* target = Target();
  Press(target);
  SlideTo(1.0f * Cell());
  target->UpdateUi(target->GetData(), LightEff(), BgTip(), LightTip());  // rebound in place
  EXPECT_FALSE(Player::IsBlockMoving());
  EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().x, ColumnX(2));
  EXPECT_FALSE(LightEff()->ActiveSelf());
  Lift();
  EXPECT_EQ(Status().SlideNumber, 0);
  Drag(Target(), 2.0f * Cell());
  EXPECT_EQ(Status().SlideNumber, 1);
}

TEST_F(DragTest, TouchInputCarriesOnAcrossASceneLoad) {
  StartWithTarget();
  Press(Target());
  EXPECT_EQ(Trel::TouchManager::OnTouchDown().Count(), 1);
  // The scene goes away under the finger and comes back (the board is still the saved one).
  Engine::Scenes::Load(App::GameScene::SceneName);
  ASSERT_TRUE(StepUntilInput());
  Frames(2);  // the new input model starts the frame after the screen adds it
  Lift();
  // The old screen's input model has left the events; the new one listens.
  EXPECT_EQ(Trel::TouchManager::OnTouchDown().Count(), 1);
  EXPECT_FALSE(Player::IsBlockMoving());
  const Models::BlockData record = Target()->GetData();
  Drag(Target(), 2.0f * Cell());
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 4);
}

// Whatever lies over the board (the danger frame) never takes the finger from a block. A tip
// pointing at a block is the exception: its mask takes the first touch, which only closes it.
TEST_F(DragTest, EveryBlockIsTheFrontHitAtItsCentreEvenUnderTheDangerFrame) {
  StartWithTarget();
  auto everyBlockIsHit = [&] {
    int views = 0;
    for (int i = 0; i < Models::BoardCells; ++i) {
      UI::BlockItem* item = Screen().GetBlockItemByPosIndex(i);
      if (item == nullptr) continue;
      ++views;
      const auto& hits = Trel::TouchManager::HitUI(ScreenOf(item));
      EXPECT_FALSE(hits.empty()) << "nothing under the block at " << i;
      if (hits.empty()) continue;
      EXPECT_EQ(hits.front().gameObject.Get(), item->HitObject())
          << "the block at " << i << " is covered by " << hits.front().gameObject->Name();
    }
    EXPECT_GT(views, 0);
  };
  everyBlockIsHit();
  auto* eff = UI::SceneScripts::Get<UI::EffectController>();
  ASSERT_NE(eff, nullptr);
  eff->ShowDeadWarning();
  Frames(30);
  everyBlockIsHit();

  eff->ShowIceTipEff(Target());
  Frames(30);
  const Models::BlockData record = Target()->GetData();
  Drag(Target(), 2.0f * Cell());
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 2) << "the touch that closes the tip drags nothing";
  EXPECT_FALSE(Player::IsBlockMoving());
  Frames(2);
  everyBlockIsHit();
  Drag(Target(), 2.0f * Cell());
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 4);
}

TEST_F(DragTest, NothingMovesWhileATurnResolves) {
  StartWithTarget();
  UI::BlockItem* target = Target();
  Drag(target, 2.0f * Cell());
  ASSERT_FALSE(Player::UserCanMove());
  // Another touch during the turn neither drags nor shows anything.
  UI::BlockItem* other = Screen().GetBlockItemByPosIndex(TargetPos() - 2);
  ASSERT_NE(other, nullptr);
  const float x = other->GetGameObject()->LocalPosition().x;
  Press(other);
  EXPECT_FALSE(Player::IsBlockMoving());
  SlideTo(Cell());
  EXPECT_FLOAT_EQ(other->GetGameObject()->LocalPosition().x, x);
  EXPECT_FALSE(BgTip()->ActiveSelf());
  Lift();
  EXPECT_EQ(Status().SlideNumber, 1);
}

TEST_F(DragTest, AStoneNeverMoves) {
  Open();
  Models::Constant::StoneSwitch = true;  // variant "3" would turn stones off
  StartWithTarget("1", Blocks::SpecialStone);
  UI::BlockItem* stone = Target();
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(stone->IsStone());
  const Models::BlockData record = stone->GetData();
  const float x = stone->GetGameObject()->LocalPosition().x;
  const std::string shake = "itemShake" + std::to_string(stone->GetPosIndex());
  Press(stone);
  EXPECT_FALSE(Player::IsBlockMoving());
  EXPECT_TRUE(Engine::Tween::IsTweening(shake)) << "a touched stone shakes";
  SlideTo(2.0f * Cell());
  EXPECT_FALSE(LightEff()->ActiveSelf());
  Lift();
  Frames(30);  // the shake is over and the stone stands where it stood
  EXPECT_FALSE(Engine::Tween::IsTweening(shake));
  EXPECT_FLOAT_EQ(stone->GetGameObject()->LocalPosition().x, x);
  EXPECT_TRUE(Player::UserCanMove());
  EXPECT_EQ(Status().SlideNumber, 0);
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 2);
}

TEST_F(DragTest, ASecondFingerNeverStartsASecondDrag) {
  StartWithTarget();
  UI::BlockItem* target = Target();
  UI::BlockItem* other = Screen().GetBlockItemByPosIndex(TargetPos() - 2);
  ASSERT_NE(other, nullptr);
  const float otherX = other->GetGameObject()->LocalPosition().x;
  Press(target);
  const Engine::Vec2 p = ScreenOf(other);
  Engine::Input::InjectTouchDown(1, p.x, p.y);
  Frames(2);
  Engine::Input::InjectTouchMove(1, p.x + Cell(), p.y);
  Frames(2);
  Engine::Input::InjectTouchUp(1, p.x + Cell(), p.y);
  Frames(2);
  EXPECT_FLOAT_EQ(other->GetGameObject()->LocalPosition().x, otherX);
  EXPECT_TRUE(Player::IsBlockMoving());  // the first finger's drag still runs
  SlideTo(2.0f * Cell());
  Lift();
  EXPECT_EQ(Status().SlideNumber, 1);
}

class GuideDragTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    Open();
    Manager::GuideData guide;  // the first play: the guide runs from its first step
    Manager::ManagerLocalData::SetTableData("GUIDE", guide);
  }
};

TEST_F(GuideDragTest, OnlyTheGuideStepsMoveIsPlayed) {
  Start("3");
  ASSERT_TRUE(Player::IsInGuide());
  const auto step = Player::GetGuideStepData(Player::GetGuideStep());
  ASSERT_TRUE(step);
  const int from = (*step)[0];
  const int columns = Blocks::GetLieByPos((*step)[1]) - Blocks::GetLieByPos(from);
  UI::BlockItem* item = Screen().GetBlockItemByPosIndex(from);
  ASSERT_NE(item, nullptr);
  const Models::BlockData record = item->GetData();

  // Any other move is undone: the block goes back and no turn starts.
  Drag(item, static_cast<float>(columns > 0 ? columns - 1 : columns + 1) * Cell());
  EXPECT_TRUE(Player::UserCanMove());
  EXPECT_EQ((*record)[+Blocks::Key::Pos], from);
  EXPECT_FLOAT_EQ(item->GetGameObject()->LocalPosition().x, ColumnX(Blocks::GetLieByPos(from)));
  EXPECT_EQ(Player::GetGuideStep(), 0);

  Drag(item, static_cast<float>(columns) * Cell());
  EXPECT_EQ(Player::GetGuideStep(), 1);
  EXPECT_FALSE(Player::UserCanMove());
  EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), Blocks::GetLieByPos((*step)[1]));
}

}  // namespace
}  // namespace GameViewsTest

namespace GameViewsTest {
namespace {

// Not a check: writes a frame in the middle of a drag to look at
// (SLIDESTACK_SHOT_DIR=/tmp ... --gtest_also_run_disabled_tests --gtest_filter='*DragScreenshot*').
TEST_F(DragTest, DISABLED_DragScreenshot) {
  draws = true;
  StartWithTarget("3");
  Press(Target());
  SlideTo(1.3f * Cell());
  Screenshot("drag");
}

}  // namespace
}  // namespace GameViewsTest
