/*
 * Checks what special blocks do to the blocks touching them from above and below, and how the gold
 * effect, the stone limit and the feature switches behave. GetSpecialEdgeBlocks finds the
 * neighbours; the rainbow operation removes or thaws them, and the bronze one splits those that
 * may be split. Pictures list the top row first, and a cell is row * 8 + column. The board, the
 * parsed gold weights and the ready-row query live in Blocks' static state, so tests reset or
 * replace them where an earlier value would interfere.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "engine/log/Log.h"
#include "util/Tools.h"

using namespace BoardFixture;
using Models::BlockData;
using Models::Blocks;
using Models::Constant;
using Key = Models::Blocks::Key;

class SpecialBlocks : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Other::Tools::ResetState();
    Other::Tools::Seed(7);
  }
};

TEST_F(SpecialBlocks, EdgeBlocksAboveBelowAndReachingInFromTheLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    int special;
    std::vector<int> edges;
  };
  // The expected order matters. Blocks that start above or below the span come first, column by
  // column, and blocks reaching in from the left follow. That is why the first case gives 3 before
  // 17, and the second 18 before 0.
  const Case cases[] = {
      // Cell 3 below (starts under the span), 17 above-left (covers 18, starts at 17).
      {"above-left", {".bbb....", "..aa....", "...c...."}, 10, {3, 17}},
      // Cell 2 is covered by a block starting at 0: found by the below-left scan.
      {"below-left", {"..d.e...", "..aa....", "ccc....."}, 10, {18, 0}},
      // Blocks beside it in its own row are not edge blocks.
      {"same row only", {"bb.aa.cc"}, 3, {}},
      {"two above", {"..dd.e..", "..aaaa..", "........"}, 10, {18, 13 + 8}},
      {"top row", {"aaaa....", "bbbbdddd", "", "", "", "", "", "", "", "cccceeee"}, 72, {64}},
      {"bottom row", {"..bbb...", "..aa...."}, 2, {10}},
      {"above-left from the row start", {"bbb.....", ".aa....."}, 1, {8}},
  };
  for (const Case& c : cases) {
    InstallPicture(c.picture);
    EXPECT_EQ(Blocks::GetSpecialEdgeBlocks(At(c.special)), c.edges) << c.name;
  }
}

TEST_F(SpecialBlocks, RainbowRemovesItsEdgeBlocksAndThawsFrozenOnes) {
  InstallPicture({".bbb....", "..aa....", "...c...."});
  // The effect works from the position and length of the block passed in; this one is not even
  // marked as a rainbow. It stays on the board itself.
  EXPECT_EQ(Blocks::ClearSpecialEdgeBlocks(At(10)), (std::vector<int>{3, 17}));
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"..22....", "........"}));

  // The first call emptied both neighbouring rows, so the picture is installed again for the
  // frozen case.
  InstallPicture({".bbb....", "..aa....", "...c...."});
  Freeze(17);
  EXPECT_EQ(Blocks::ClearSpecialEdgeBlocks(At(10)), (std::vector<int>{3, 17}));
  // The frozen block is listed like a removed one, but it stays at 17 with its ice reduced.
  EXPECT_EQ(Field(17, Key::Ice), Blocks::IceThawed);
  EXPECT_FALSE(Blocks::HaveBlock(3));
}

TEST_F(SpecialBlocks, RainbowWithoutEdgesLeavesTheBoard) {
  InstallPicture({"cc.aa.bb"});
  EXPECT_TRUE(Blocks::ClearSpecialEdgeBlocks(At(3)).empty());
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22.22.22"}));
}

TEST_F(SpecialBlocks, BronzeSplitsAFourIntoTwoTwos) {
  InstallPicture({"..bbbb..", "...aa..."});
  // Ice and prop are set so that the split can be seen to copy both. Unlike the rainbow, it does
  // not thaw the block.
  Freeze(10);
  (*Blocks::GetBlocksData()[10])[+Key::Prop] = 7;
  std::vector<BlockData> pieces;
  std::vector<std::array<int, 2>> edgeToNew;
  EXPECT_EQ(Blocks::SplitSpecialEdgeBlocks(At(3), pieces, edgeToNew), std::vector<int>{10});
  // Each entry pairs the start cells of the two pieces, so the four at 10 becomes twos at 10 and
  // 12. The first piece keeps the old position.
  EXPECT_EQ(edgeToNew, (std::vector<std::array<int, 2>>{{10, 12}}));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(*pieces[0], (Models::BlockRecord{2, 2, 10, 0, 2, 7}));
  EXPECT_EQ(*pieces[1], (Models::BlockRecord{2, 2, 12, 0, 2, 7}));
  EXPECT_EQ(Blocks::GetBlocksData()[12], pieces[1]);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"..2222..", "...22..."}));
}

TEST_F(SpecialBlocks, BronzeLeavesGoldBronzeAndSingleCellsWhole) {
  InstallPicture({"bbcdd...", "aaaa....", "e.ff...."});
  Special(16, Blocks::SpecialGold);
  Special(2, Blocks::SpecialBronze);
  std::vector<BlockData> pieces;
  std::vector<std::array<int, 2>> edgeToNew;
  // Edges of the 4-block at 8: 16 (gold), 0 (single), 18 (single), 2 (bronze), 19 (a two).
  EXPECT_EQ(Blocks::SplitSpecialEdgeBlocks(At(8), pieces, edgeToNew), std::vector<int>{19});
  // Only the two at 19 is cut, into ones at 19 and 20, which turns the top row from 22122 into
  // 22111.
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22111...", "4444....", "1.22...."}));
}

TEST_F(SpecialBlocks, BronzeSplitsAThreeEitherWay) {
  std::set<std::vector<std::string>> seen;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Other::Tools::Seed(seed);
    InstallPicture({".bbb....", ".aa....."});
    std::vector<BlockData> pieces;
    std::vector<std::array<int, 2>> edgeToNew;
    EXPECT_EQ(Blocks::SplitSpecialEdgeBlocks(At(1), pieces, edgeToNew), std::vector<int>{9});
    ASSERT_EQ(pieces.size(), 2u);
    // The second piece starts at 10 after a 1 + 2 cut and at 11 after a 2 + 1 cut, so its cell is
    // compared with the piece itself.
    EXPECT_EQ(edgeToNew[0][1], (*pieces[1])[+Key::Pos]);
    seen.insert(Lengths());
  }
  // Over the 40 seeds both cuts must turn up, and nothing else.
  EXPECT_EQ(seen, (std::set<std::vector<std::string>>{{".122....", ".22....."}, {".221....", ".22....."}}));
}

TEST_F(SpecialBlocks, GoldEffectKindsFollowTheWeights) {
  struct Case {
    const char* weights;
    std::array<int, 3> expectedCounts;  // out of 400 draws, within tolerance
  };
  // Only the proportions count: 0:0:5 always gives kind 2, and 1:1:2 gives shares of 1/4, 1/4 and
  // 1/2.
  const Case cases[] = {
      {"1:0:0", {400, 0, 0}},
      {"0:1:0", {0, 400, 0}},
      {"0:0:5", {0, 0, 400}},
      {"1:1:2", {100, 100, 200}},
  };
  for (const Case& c : cases) {
    // The weights are parsed once and then kept in the state, so without this reset the new text
    // would be ignored.
    Blocks::ResetState();
    Constant::SpecialGoldEffWeight = c.weights;
    std::array<int, 3> counts{};
    for (int i = 0; i < 400; ++i) {
      const int kind = Blocks::GetSpecialGoldEffType();
      // The kind indexes counts below, so a value out of range must stop the test first.
      ASSERT_GE(kind, 0);
      ASSERT_LE(kind, 2);
      ++counts[kind];
    }
    // The standard deviation for 400 draws is at most 10, so 40 allows at least four of them.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(counts[k], c.expectedCounts[k], 40) << c.weights << " kind " << k;
  }
}

TEST_F(SpecialBlocks, GoldEffectWeightsThatSumToZeroFallBackToTheColourClear) {
  for (const char* weights : {"0:0:0", "1:x:0", "1:0", ""}) {
    Blocks::ResetState();
    Constant::SpecialGoldEffWeight = weights;
    Engine::Log::Capture capture;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Blocks::GetSpecialGoldEffType(), 0) << weights;
    // Twenty draws give one log line because the fallback is kept after the first parse.
    EXPECT_EQ(capture.Count("bad gold effect weights"), 1) << weights;
  }
}

TEST_F(SpecialBlocks, GoldTurnsCommonOneAtATime) {
  InstallPicture({"aa.bb..."});
  EXPECT_EQ(Blocks::ChangeGoldToCommon(), -1);
  Special(0, Blocks::SpecialGold);
  Special(3, Blocks::SpecialGold);
  // Only the gold block at the lowest cell changes, and its position is returned; -1 above means
  // there was none.
  EXPECT_EQ(Blocks::ChangeGoldToCommon(), 0);
  EXPECT_EQ(Field(0, Key::Special), 0);
  EXPECT_EQ(Field(3, Key::Special), Blocks::SpecialGold);
}

TEST_F(SpecialBlocks, StoneLimitCountsTheBoardAndTheReadyRow) {
  InstallPicture({"a.b.c..."});
  Special(0, Blocks::SpecialStone);
  // One stone on the board is below the limit, and with no query set the ready row adds nothing.
  EXPECT_FALSE(Blocks::BlockHaveStone());
  int asked = 0;
  Blocks::SetReadyGroupQuery([&asked](int type, int count) {
    ++asked;
    return type == Blocks::SpecialStone && count == 2;
  });
  EXPECT_TRUE(Blocks::BlockHaveStone());
  EXPECT_EQ(asked, 1);
  // The query holds a reference to the local counter, so it must be removed before the test
  // returns. Clearing it also shows that two stones on the board are enough alone.
  Blocks::SetReadyGroupQuery(nullptr);
  Special(2, Blocks::SpecialStone);
  EXPECT_TRUE(Blocks::BlockHaveStone());
}

TEST_F(SpecialBlocks, SwitchesStripARestoredBoard) {
  InstallPicture({"abcde..."});
  // Cells 1 to 4 get special types 1 to 4, while cell 0 stays plain to test ice alone.
  for (int s = 0; s < 4; ++s) Special(s + 1, s + 1);  // rainbow, bronze, gold, stone
  Freeze(0);
  Freeze(1, Blocks::IceThawed);
  Constant::SpecialRainbowSwitch = false;
  Constant::SpecialBronzeSwitch = true;
  Constant::SpecialGoldSwitch = false;
  Constant::StoneSwitch = true;
  Constant::IceBlockSwitch = false;
  Blocks::CheckSpecialBlockSwitch();
  EXPECT_EQ(Field(1, Key::Special), 0);
  EXPECT_EQ(Field(2, Key::Special), Blocks::SpecialBronze);
  EXPECT_EQ(Field(3, Key::Special), 0);
  EXPECT_EQ(Field(4, Key::Special), Blocks::SpecialStone);
  EXPECT_EQ(Field(0, Key::Ice), 0);
  // Switching ice off clears thawed blocks as well as frozen ones.
  EXPECT_EQ(Field(1, Key::Ice), 0);
}

TEST_F(SpecialBlocks, TestModeChoosesTheGoldEffect) {
  Blocks::GetState()._blocksTest = std::make_shared<Models::BlocksTest>(std::vector<std::vector<Models::BlockRecord>>{},
                                                                        std::vector<int>{2, 0});
  // Every call returns the first number of the test list, so drawing an effect does not advance
  // through it.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Blocks::GetSpecialGoldEffType(), 2);
}
