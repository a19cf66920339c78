#include <gtest/gtest.h>

#include <cmath>

#include "DragFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace GameViewsTest {
namespace {

using Models::Constant;

class RiseFallTest : public DragTest {
 protected:
  static float RowY(int row) { return static_cast<float>(Constant::BlockGroupEdgeBottom + row * Constant::BlockHeight); }
  static float OutSine(float t) { return std::sin(t * 3.14159265f / 2.0f); }
};

// The target slides left over empty columns and falls three rows, then the drag's row rises.
TEST_F(RiseFallTest, FallAndRiseTweensEaseOutAndEndOnTheModelRowOnTime) {
  StartWithTarget();
  UI::BlockItem* target = Target();
  ASSERT_NE(target, nullptr);
  const Models::BlockData record = target->GetData();
  const int topRow = Blocks::GetHangByPos(TargetPos());
  Engine::GameObject* go = target->GetGameObject();
  const float fromY = go->LocalPosition().y;
  ASSERT_FLOAT_EQ(fromY, RowY(topRow));

  Drag(target, -1.0f * Cell());
  // The move and the fall are in the model already; the view is on its way down.
  const int fellTo = Blocks::GetHangByPos((*record)[+Blocks::Key::Pos]);
  ASSERT_LT(fellTo, topRow);
  EXPECT_EQ(target->LastDownOffsetY, fellTo - topRow);
  // The fall began in the lift frame, one frame before the last.
  const double t0 = Engine::Time::GameTime() - 2.0 * Engine::Time::DeltaTime();

  double landed = -1.0;
  double riseStart = -1.0;
  double risen = -1.0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const double t = Engine::Time::GameTime() - t0;
    const float y = go->LocalPosition().y;
    if (landed < 0 && std::fabs(t - 0.08) < 0.009) {
      // Half the time in, OutSine has covered about 71 % of the way.
      const float progress = (fromY - y) / (fromY - RowY(fellTo));
      EXPECT_NEAR(progress, OutSine(0.5f), 0.08f);
    }
    if (landed < 0 && y == RowY(fellTo)) landed = t;
    if (riseStart < 0 && Blocks::GetHangByPos((*record)[+Blocks::Key::Pos]) == fellTo + 1) {
      riseStart = t;
      EXPECT_EQ(target->LastDownOffsetY, 0) << "a rise clears the last fall";
    }
    if (riseStart >= 0 && risen < 0 && y == RowY(fellTo + 1)) risen = t;
    EXPECT_LE(y, fromY);
    EXPECT_GE(y, RowY(fellTo) - 0.001f) << "no view goes past its row";
  }
  EXPECT_NEAR(landed, Constant::DownAnimTime, 1.5 / 60.0);
  ASSERT_GT(riseStart, 0.0);
  EXPECT_NEAR(risen - riseStart, Constant::UpAnimTime, 1.5 / 60.0);
  ASSERT_TRUE(StepUntilInput());
  ExpectViewsMatchModel();
  // Every view stands on its model cell once the turn is over, the new row included.
  for (int i = 0; i < Models::BoardCells; ++i) {
    UI::BlockItem* item = Screen().GetBlockItemByPosIndex(i);
    if (item == nullptr) continue;
    const Engine::Vec3 p = item->GetGameObject()->LocalPosition();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(Constant::BlockGroupEdgeLeft + Blocks::GetLieByPos(i) * Constant::BlockWidth));
    EXPECT_FLOAT_EQ(p.y, RowY(Blocks::GetHangByPos(i)));
  }
}

}  // namespace
}  // namespace GameViewsTest

namespace GameViewsTest {
namespace {

using Models::Constant;

class RemovalTest : public DragTest {};

// Removing with the fade empties the slot at once, so a new view can be stored there while
// the old one still fades; the faded view goes back to the pool without its skin.
TEST_F(RemovalTest, AFadingViewLeavesItsSlotAtOnceAndItsSkinOnTheWayOut) {
  StartWithTarget("3", Blocks::SpecialGold);
  const int pos = TargetPos();
  UI::BlockItem* gold = Screen().GetBlockItemByPosIndex(pos);
  ASSERT_NE(gold, nullptr);
  ASSERT_EQ(gold->GetSpecial(), Blocks::SpecialGold);
  Engine::GameObject* go = gold->GetGameObject();
  ASSERT_NE(go->FindChild("SpecialEffGold(Clone)"), nullptr) << "a gold view wears the gold skin";
  auto* group = go->GetComponent<Engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);

  Screen().RemoveBlockItemByIndex(pos, true);
  EXPECT_EQ(Screen().GetBlockItemByPosIndex(pos), nullptr);
  UI::BlockItem* fresh = Screen().CreateBlockItem(Blocks::GetBlockDataByIndex(pos), false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, gold);
  EXPECT_EQ(Screen().GetBlockItemByPosIndex(pos), fresh);

  Frames(9);  // 0.15 s: on its way out
  EXPECT_GT(group->Alpha(), 0.05f);
  EXPECT_LT(group->Alpha(), 0.95f);
  EXPECT_TRUE(go->ActiveSelf());
  Frames(12);
  EXPECT_FALSE(go->ActiveSelf()) << "the faded view is back in the pool";
  EXPECT_EQ(go->FindChild("SpecialEffGold(Clone)"), nullptr);
  EXPECT_EQ(Screen().GetBlockItemByPosIndex(pos), fresh);
}

// Skins and covers lie over the picture; they never take the finger from the block.
TEST_F(RemovalTest, SkinnedAndIcedBlocksStillDrag) {
  const std::array<int, 2> cases[] = {{Blocks::SpecialGold, 0}, {Blocks::SpecialBronze, 0}, {0, Blocks::IceFrozen}};
  for (const auto& [special, ice] : cases) {
    SCOPED_TRACE(special * 10 + ice);
    TearDown();
    SetUp();
    StartWithTarget("3", special, ice);
    const Models::BlockData record = Target()->GetData();
    ASSERT_EQ((*record)[+Blocks::Key::Special], special);
    if (ice != 0) {
      ASSERT_NE(Target()->GetGameObject()->FindChild("IceEff(Clone)"), nullptr);
    }
    Drag(Target(), 2.0f * Cell());
    EXPECT_EQ(Blocks::GetLieByPos((*record)[+Blocks::Key::Pos]), 4);
  }
}

}  // namespace
}  // namespace GameViewsTest
