// The effects as a player meets them in the real game scene: the turn calls them where it
// clears, scores and restores, and every pooled instance is back once the turn has settled.
#include <algorithm>
#include <functional>
#include <string>

#include "e2e/GameFixture.h"
#include "effects/EffectController.h"
#include "game/SceneScripts.h"

namespace E2E {
namespace {

UI::EffectController& Effects() { return *UI::SceneScripts::Get<UI::EffectController>(); }

int ActiveOnLayer(const std::string& name) {
  int n = 0;
  for (const auto& child : Effects().effGroup->Children()) {
    if (child->Name() == name && child->ActiveSelf() && !child->IsDestroying()) ++n;
  }
  return n;
}

class EffectTurnTest : public GameFixture {};

TEST_F(EffectTurnTest, AClearShowsABurstPerCellAndTheScoreThenTidiesUp) {
  // Row 0 lacks its last cell; the single block in row 1 slides over the gap and falls in.
  const BlockRecords board = {{4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0}, {1, 3, 12, 0, 0, 0}};
  const std::vector<BlockRecords> queue = {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}};
  StartWith(board, queue);
  StartTurn(12, 3);
  int bursts = 0;
  bool scoreShown = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    bursts = std::max(bursts, ActiveOnLayer("ClearBlockEff(Clone)"));
    scoreShown = scoreShown || ActiveOnLayer("ScoreEff(Clone)") > 0;
  }
  EXPECT_EQ(bursts, 8);  // one per cell of the cleared row
  EXPECT_TRUE(scoreShown);
  ASSERT_TRUE(StepUntilInput());
  Frames(6 * 60);
  EXPECT_EQ(ActiveOnLayer("ClearBlockEff(Clone)"), 0);
  EXPECT_EQ(ActiveOnLayer("ScoreEff(Clone)"), 0);
  EXPECT_EQ(Effects().ClearBlockEffPool()->IdleCount(), 24);
}

TEST_F(EffectTurnTest, ASecondRowInOneTurnShowsTheComboAndALevelReachedShowsItsBanner) {
  // The slide completes row 1; the block it held up then falls into row 0's gap: two steps,
  // combo 1. 180 + the clears passes level 2 (200).
  const BlockRecords board = {{3, 2, 1, 0, 0, 0}, {4, 3, 4, 0, 0, 0}, {2, 5, 8, 0, 0, 0}, {2, 1, 10, 0, 0, 0},
                         {3, 4, 13, 0, 0, 0}, {1, 3, 16, 0, 0, 0}, {1, 2, 21, 0, 0, 0}};
  const std::vector<BlockRecords> queue = {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}};
  StartWith(board, queue, 180);
  StartTurn(21, -1);
  bool combo = false, levelUp = false;
  for (int i = 0; i < 5 * 60; ++i) {
    Frames(1);
    combo = combo || ActiveOnLayer("ComboEff(Clone)") > 0;
    levelUp = levelUp || ActiveOnLayer("LevelUpEff(Clone)") > 0;
  }
  EXPECT_EQ(Status().HighComboNumber, 1);
  EXPECT_TRUE(combo);
  EXPECT_TRUE(levelUp);
  EXPECT_EQ(ActiveOnLayer("ComboEff(Clone)"), 0);
  EXPECT_EQ(ActiveOnLayer("LevelUpEff(Clone)"), 0);
}

TEST_F(EffectTurnTest, RestoredSpecialAndFrozenBlocksWearTheirSkins) {
  const BlockRecords board = {{3, 5, 0, 3, 0, 0}, {2, 1, 3, 2, 0, 0}, {2, 4, 8, 0, 2, 0}};
  const std::vector<BlockRecords> queue = {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}};
  StartWith(board, queue);
  // The start may have raised rows under the board: find each view by what it is.
  auto wears = [](const std::function<bool(const UI::BlockItem&)>& is, const char* skin) {
    for (int i = 0; i < Models::BoardCells; ++i) {
      const UI::BlockItem* item = UI::SceneScripts::GamePlayScript()->GetBlockItemByPosIndex(i);
      if (item && is(*item)) return item->GetGameObject()->FindChild(skin) != nullptr;
    }
    return false;
  };
  EXPECT_TRUE(wears([](const UI::BlockItem& b) { return b.GetSpecial() == 3; }, "SpecialEffGold(Clone)"));
  EXPECT_TRUE(wears([](const UI::BlockItem& b) { return b.GetSpecial() == 2; }, "SpecialEffBronze(Clone)"));
  EXPECT_TRUE(wears([](const UI::BlockItem& b) { return b.HaveIce(); }, "IceEff(Clone)"));
}

TEST_F(EffectTurnTest, ANewRoundLaysTheIntroTilesAndOpensInputAfterThem) {
  Start("3");
  EXPECT_EQ(ActiveOnLayer("BoardEffItem(Clone)"), 0);
  EXPECT_EQ(Effects().PendingStartAnims(), 0);
  ASSERT_NE(Effects().BoardEffItemPool(), nullptr);
  EXPECT_EQ(Effects().BoardEffItemPool()->IdleCount(), 80);
}

}  // namespace
}  // namespace E2E
