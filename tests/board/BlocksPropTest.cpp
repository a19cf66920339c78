/*
 * Checks the operations that cut or clear blocks: breaking one four, cutting long blocks across
 * the board, splitting plain blocks and clearing a colour. Most tests build the board from a text
 * picture whose last string is row 0, so a block's cell is row * 8 + column, run one operation,
 * then compare its outputs with the board held by Blocks. Lengths() shows each covered cell as the
 * length of its block, which makes a cut visible as changed digits. Blocks, Constant and the
 * random source are shared static state, so each case installs its own board first.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/log/Log.h"
#include "util/Tools.h"

using namespace BoardFixture;
using Models::BlockData;
using Models::Blocks;
using Models::Constant;
using Key = Models::Blocks::Key;

class Props : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Other::Tools::ResetState();
    // Cuts and colour ties are drawn at random, so a fixed seed makes a failure repeatable. It
    // follows the reset so that the reset cannot undo it.
    Other::Tools::Seed(11);
  }
};

TEST_F(Props, B421TargetPrefersAFourThatCanDrop) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    int expected;
  };
  // Row 0 never supplies the target, even in the last case, where it holds two fours. There the
  // fours at 16 and 8 both rest fully, so the higher one wins; in the case before it the gap at
  // cell 2 makes 8 win over 16.
  const Case cases[] = {
      {"only in row 0", {"aaaa...."}, -1},
      {"no four", {"aaa.....", "bbbccc.."}, -1},
      // The upper four rests fully; the lower one has a free cell under its third cell.
      {"lower one with a gap", {"bbbb....", "aaaa....", "cc.ddeee"}, 8},
      {"highest fully supported", {"bbbb....", "aaaa....", "eeeeffff"}, 16},
  };
  for (const Case& c : cases) {
    InstallPicture(c.picture);
    EXPECT_EQ(Blocks::GetB421Block(), c.expected) << c.name;
  }
}

TEST_F(Props, B421BreaksAFourIntoSingleCellsThatKeepEverything) {
  InstallPicture({"..aaaa..", "bb......"});
  Special(10, Blocks::SpecialGold);
  Freeze(10);
  // The map is copied before the cut because breaking a block must not change which cells are
  // covered.
  const Models::BoardMap before = Blocks::GetBlocksMap();
  const auto pieces = Blocks::ChangeB421(10);
  ASSERT_TRUE(pieces);
  for (int i = 0; i < 4; ++i) {
    // The pieces start at 10, 11, 12 and 13 and inherit colour 1, the gold special (3) and the ice
    // value 2 from the four.
    EXPECT_EQ(*(*pieces)[i], (Models::BlockRecord{1, 1, 10 + i, 3, 2, 0}));
    EXPECT_EQ(Blocks::GetBlocksData()[10 + i], (*pieces)[i]);
  }
  EXPECT_EQ(Blocks::GetBlocksMap(), before);
  // Cell 20 is empty, so there is nothing to break and the result is empty.
  EXPECT_FALSE(Blocks::ChangeB421(20));
}

// A three is refused with one log line, and the board stays as it was, including the real four
// beside it.
TEST_F(Props, B421RefusesABlockThatIsNotAFour) {
  InstallPicture({"aaa.bbbb"});
  Engine::Log::Capture capture;
  EXPECT_FALSE(Blocks::ChangeB421(0));
  EXPECT_EQ(capture.Count("not 4"), 1);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"333.4444"}));
}

TEST_F(Props, B43221LeavesShortBlocksAlone) {
  InstallPicture({"aa.b.cc.", "d.ee.f.."});
  std::array<bool, Models::BoardCells> del;
  // Both outputs start out dirty, so the checks below prove that the call resets every entry even
  // when it cuts nothing.
  del.fill(true);
  Models::BoardData pieces;
  pieces.fill(Models::NewEmptyBlock());
  Blocks::ChangeB43221(del, pieces);
  for (int i = 0; i < Models::BoardCells; ++i) {
    EXPECT_FALSE(del[i]) << i;
    EXPECT_EQ(pieces[i], nullptr) << i;
  }
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22.1.22.", "1.22.1.."}));
}

TEST_F(Props, B43221CutsThreesAndFoursIntoOnesAndTwos) {
  std::set<std::string> threePatterns;
  std::set<std::string> fourPatterns;
  // One seed shows just one cut per block. Many seeds together must reach every allowed pattern
  // and no other.
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Other::Tools::Seed(seed);
    InstallPicture({"..aaa...", "bbbb...."});
    Freeze(10, Blocks::IceThawed);
    const Models::BoardMap before = Blocks::GetBlocksMap();
    std::array<bool, Models::BoardCells> del{};
    Models::BoardData pieces{};
    Blocks::ChangeB43221(del, pieces);
    EXPECT_TRUE(del[0]);
    EXPECT_TRUE(del[10]);
    EXPECT_EQ(Blocks::GetBlocksMap(), before);
    for (int i = 0; i < Models::BoardCells; ++i) {
      if (!pieces[i]) continue;
      // A piece is filed under its own start cell, and the board must hold that same piece there.
      EXPECT_EQ(Blocks::GetBlocksData()[i], pieces[i]);
      EXPECT_EQ((*pieces[i])[+Key::Pos], i);
      // Cells from 8 up belong to row 1, so their pieces come from the thawed three at 10 and keep
      // its ice; those below 8 come from the unfrozen four at 0.
      EXPECT_EQ((*pieces[i])[+Key::Ice], i >= 8 ? Blocks::IceThawed : 0);
    }
    const auto picture = Lengths();
    // The picture is top row first, so entry 0 is row 1 with the three in columns 2 to 4, and
    // entry 1 is row 0 with the four in columns 0 to 3.
    threePatterns.insert(picture[0].substr(2, 3));
    fourPatterns.insert(picture[1].substr(0, 4));
  }
  EXPECT_EQ(threePatterns, (std::set<std::string>{"122", "221"}));
  // With 2:1 the two-twos pattern never wins, so a four always becomes three pieces.
  EXPECT_EQ(fourPatterns, (std::set<std::string>{"2211", "1221", "1122"}));
}

TEST_F(Props, B43221TwoTwosWhenTheWeightsAskForIt) {
  // b / a is infinite; before any one exists twos / ones is no number and the test fails,
  // so the first four gets three pieces and every later four two twos.
  Constant::B43221BlockPro = "0:1";
  InstallPicture({"aaaabbbb"});
  std::array<bool, Models::BoardCells> del{};
  Models::BoardData pieces{};
  Blocks::ChangeB43221(del, pieces);
  const std::string row = Lengths()[0];
  // The first four leaves two ones and one two, a finite ratio of 1 / 2, so the second is cut into
  // twos starting at 4 and 6.
  EXPECT_EQ(row.substr(4), "2222");
  EXPECT_TRUE(row.substr(0, 4) == "2211" || row.substr(0, 4) == "1221" || row.substr(0, 4) == "1122") << row;
  EXPECT_TRUE(pieces[4] && pieces[6]);
}

TEST_F(Props, SplitB421BreaksPlainFoursElsePlainThrees) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    int goldAt;
    std::vector<int> broken;
    std::vector<std::string> after;
  };
  // Threes are broken only when no plain four exists. In the second case the fours at 0 and 12 go
  // and the three at 8 stays; in the first the only four is gold, so the three at 5 goes.
  const Case cases[] = {
      {"gold four is no target", {"aaaa.bbb"}, 0, {5}, {"4444.111"}},
      {"fours before threes", {"aaa.bbbb", "cccc...."}, -1, {0, 12}, {"333.1111", "1111...."}},
      {"nothing to break", {"aa.b.cc."}, -1, {}, {"22.1.22."}},
  };
  for (const Case& c : cases) {
    InstallPicture(c.picture);
    if (c.goldAt >= 0) Special(c.goldAt, Blocks::SpecialGold);
    std::vector<int> broken;
    std::vector<BlockData> pieces;
    std::vector<std::vector<int>> edgeToNew;
    Blocks::SplitB421(broken, pieces, edgeToNew);
    EXPECT_EQ(broken, c.broken) << c.name;
    EXPECT_EQ(Lengths(), c.after) << c.name;
    // The loop below indexes edgeToNew by broken block, so the sizes must match before it runs.
    ASSERT_EQ(edgeToNew.size(), broken.size()) << c.name;
    // The pieces form one flat list in the order of the broken blocks. For {0, 12}, pieces 0 to 3
    // belong to the four at 0 and pieces 4 to 7 to the one at 12; the final check finds leftovers.
    std::size_t next = 0;
    for (std::size_t b = 0; b < broken.size(); ++b) {
      for (int cell : edgeToNew[b]) {
        ASSERT_LT(next, pieces.size());
        EXPECT_EQ((*pieces[next++])[+Key::Pos], cell) << c.name;
      }
    }
    EXPECT_EQ(next, pieces.size()) << c.name;
  }
}

TEST_F(Props, ColourClearRemovesTheLargestGroupAndSplitsTiesFairly) {
  int redChosen = 0;
  const int runs = 200;
  for (int run = 0; run < runs; ++run) {
    // Three blue, three red, one green; the gold red block at 14 is not plain.
    Install({Rec(1, 0, 1), Rec(1, 2, 1), Rec(1, 4, 2), Rec(1, 6, 4), Rec(1, 8, 4), Rec(1, 10, 1), Rec(1, 12, 4),
             Rec(1, 14, 4, Blocks::SpecialGold)});
    // The frozen block still counts towards red's three, which keeps the tie with blue. Counting
    // the gold one as well would give red four and end the tie.
    Freeze(8);
    const auto cleared = Blocks::ClearColorBlocks();
    ASSERT_TRUE(cleared);
    // The frozen block at 8 is reported as cleared although it only thaws and stays on the board.
    if (*cleared == std::vector<int>{6, 8, 12}) {
      ++redChosen;
      EXPECT_EQ(Field(8, Key::Ice), Blocks::IceThawed);  // frozen red survives
      EXPECT_FALSE(Blocks::HaveBlock(6));
      EXPECT_TRUE(Blocks::HaveBlock(14));
    } else {
      ASSERT_EQ(*cleared, (std::vector<int>{0, 2, 10}));
      EXPECT_FALSE(Blocks::HaveBlock(0));
      EXPECT_TRUE(Blocks::HaveBlock(4));
    }
  }
  // For 200 even draws the standard deviation is about 7, so 30 allows a little over four of them.
  EXPECT_NEAR(redChosen, runs / 2, 30);
}

// Every block here is special, so no colour has a candidate and the board must stay untouched.
TEST_F(Props, ColourClearWithoutPlainBlocksIsNothing) {
  InstallPicture({"aa.b...."});
  Special(0, Blocks::SpecialBronze);
  Special(3, Blocks::SpecialStone);
  EXPECT_FALSE(Blocks::ClearColorBlocks());
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22.1...."}));
}

TEST_F(Props, B43221WithUnreadableWeightsUsesTheBuiltInOnes) {
  for (const char* weights : {"x:1", "2", "2:1:3", ""}) {
    Constant::B43221BlockPro = weights;
    InstallPicture({"aaaa.bbb"});
    std::array<bool, Models::BoardCells> del{};
    Models::BoardData pieces{};
    // A new capture for each text counts its log lines separately. Two blocks are cut in the call,
    // yet the bad weights are reported once.
    Engine::Log::Capture capture;
    Blocks::ChangeB43221(del, pieces);
    EXPECT_EQ(capture.Count("bad piece weights"), 1) << weights;
    EXPECT_TRUE(del[0] && del[5]) << weights;
    EXPECT_EQ(Blocks::GetBlocksMap()[4], 0) << weights;
  }
}
