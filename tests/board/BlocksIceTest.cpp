/*
 * Tests when Blocks::GetIceBlocks freezes blocks and which ones. Calls advance _iceStep; the score
 * sets how many turns must pass, how many top rows are eligible and how many blocks may be frozen
 * at once. No value means no freezing step was taken, while an empty list means a step that found
 * no candidate. Several tests set _iceStep directly to land on the turn they need.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "util/Tools.h"

using namespace BoardFixture;
using Models::Blocks;
using Models::Constant;
using Models::Player;
using Key = Models::Blocks::Key;

class Ice : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Player::ResetState();
    Other::Tools::ResetState();
    // After the reset, which would replace the seeded generators with random ones.
    Other::Tools::Seed(3);
    // A failure here makes gtest skip the test body, where LevelRow would dereference _levelData
    // unchecked.
    ASSERT_TRUE(Blocks::InitData());
  }
  void TearDown() override {
    Player::ResetState();
    BoardTest::TearDown();
  }
  static void Score(int score) { Player::GetState()._curScore = score; }
  static const Models::LevelItem& LevelRow(int level) { return Blocks::GetState()._levelData->data[level - 1]; }
};

TEST_F(Ice, RatesFromALevelRow) {
  struct Case {
    int level;
    int p1, p2;
  };
  const Case cases[] = {{1, 0, 0}, {6, 100, 100}, {9, 67, 100}, {10, 50, 75}, {13, 20, 60}};
  for (const Case& c : cases) {
    Blocks::SetIceRandomRate(LevelRow(c.level));
    const auto& rates = *Blocks::GetState()._iceRandomRate;
    EXPECT_EQ(*rates[0], (std::array<int, 2>{1, c.p1})) << c.level;
    EXPECT_EQ(*rates[1], (std::array<int, 2>{1, c.p2})) << c.level;
    EXPECT_EQ(*rates[2], (std::array<int, 2>{1, 100})) << c.level;
  }
}

TEST_F(Ice, NoIceBelowTheFirstIceScore) {
  InstallPicture({"aabbccdd", "eeaabbcc"});
  // One point below the score at which the next test freezes a block; 40 calls are enough for five
  // eighth turns.
  Score(3999);
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(Blocks::GetIceBlocks());
  EXPECT_EQ(Blocks::GetCurIceCount(), 0);
}

TEST_F(Ice, EveryEighthTurnFreezesOneBlockInTheTopRow) {
  InstallPicture({"a.b.c.d.", "eeaabbcc"});
  Score(4000);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Blocks::GetIceBlocks()) << i;
  const auto frozen = Blocks::GetIceBlocks();
  ASSERT_TRUE(frozen);
  ASSERT_EQ(frozen->size(), 1u);
  const int cell = frozen->front();
  // Pictures list rows from the top, so the first string is row 1 and the cell lies in 8 to 15.
  EXPECT_EQ(Blocks::GetHangByPos(cell), 1);
  EXPECT_EQ(Field(cell, Key::Ice), Blocks::IceFrozen);
  EXPECT_EQ(Blocks::GetState()._iceStep, 0);
  EXPECT_EQ(Blocks::GetCurIceCount(), 1);
}

TEST_F(Ice, AtTheLimitTheNextTurnTriesAgain) {
  InstallPicture({"a.b.c.d.", "eeaabbcc"});
  Freeze(0);
  Score(5000);  // at most 1 frozen block
  Blocks::GetState()._iceStep = 7;
  EXPECT_FALSE(Blocks::GetIceBlocks());
  // The counter does not restart when the limit blocks the step, so the turn after thawing can
  // freeze at once instead of waiting eight more.
  EXPECT_EQ(Blocks::GetState()._iceStep, 8);
  EXPECT_FALSE(Blocks::GetIceBlocks());
  Freeze(0, Blocks::IceThawed);
  const auto frozen = Blocks::GetIceBlocks();
  ASSERT_TRUE(frozen);
  EXPECT_EQ(frozen->size(), 1u);
}

TEST_F(Ice, NoCandidatesGiveAnEmptyStepThatStillCounts) {
  InstallPicture({"ab.c...."});
  // Gold, already frozen and stone: none of the three blocks can be chosen, though one frozen
  // block is still below the limit of 3.
  Special(0, Blocks::SpecialGold);
  Freeze(1);
  Special(3, Blocks::SpecialStone);
  Score(10000);  // every 6 turns, top 4 rows, at most 3
  Blocks::GetState()._iceStep = 5;
  const auto frozen = Blocks::GetIceBlocks();
  ASSERT_TRUE(frozen);
  EXPECT_TRUE(frozen->empty());
  EXPECT_EQ(Blocks::GetState()._iceStep, 0);
}

TEST_F(Ice, PicksOnlyFromTheTopRowsOfTheStack) {
  // Score 10000: top 4 rows; 1 block, or 2 with the second rate row.
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Other::Tools::Seed(seed);
    // Installed afresh for each seed, so the block frozen in one round does not count towards the
    // next.
    InstallPicture({"aa.bb...", "c.dd.e..", "f.g.h.i.", "aabbccdd", "eeaabbcc"});
    Score(10000);
    Blocks::GetState()._iceStep = 5;
    const auto frozen = Blocks::GetIceBlocks();
    ASSERT_TRUE(frozen);
    ASSERT_EQ(frozen->size(), 1u);
    EXPECT_GE(frozen->front(), 8) << seed;  // never the bottom row, which is below the top 4
  }
}

TEST_F(Ice, SwitchedOffMeansNoStep) {
  InstallPicture({"aabbccdd"});
  Constant::IceBlockSwitch = false;
  Score(100000);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Blocks::GetIceBlocks());
  EXPECT_EQ(Blocks::GetState()._iceStep, 0);
}

TEST_F(Ice, FrozenCountsEachBlockOnce) {
  InstallPicture({"aaaa.bb."});
  Freeze(0);
  Freeze(5, Blocks::IceThawed);
  // The frozen block covers four cells but counts once; the thawed one does not count.
  EXPECT_EQ(Blocks::GetCurIceCount(), 1);
}

TEST_F(Ice, TestModeFreezesTheScriptedCells) {
  InstallPicture({"abcdef.."});
  Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  Constant::GameStatusData->SlideNumber = 2;
  Blocks::GetState()._blocksTest = std::make_shared<Models::BlocksTest>();
  // First call, with no score set: in test mode the cells do not wait for the turn count.
  const auto frozen = Blocks::GetIceBlocks();
  ASSERT_TRUE(frozen);
  EXPECT_EQ(*frozen, (std::vector<int>{1, 5}));
  EXPECT_EQ(Field(1, Key::Ice), Blocks::IceFrozen);
  EXPECT_EQ(Field(5, Key::Ice), Blocks::IceFrozen);
  EXPECT_EQ(Blocks::GetCurIceCount(), 2);
}
