/*
 * Exercises the board model through edits on one shared array of 80 cells: ten rows of eight,
 * index 0 at the bottom left. A block is a single record stored at its leftmost cell; the cells it
 * covers are marked in a separate map, which has to follow every move, fall and clear. Pictures
 * and Lengths list rows from the top, so the last string is row 0. The last group saves the board
 * through the settings store and reads it back.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "data/ManagerLocalData.h"
#include "data/PlayerPrefsX.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

using namespace BoardFixture;
using Models::Blocks;
using Key = Models::Blocks::Key;

class BlocksModel : public BoardTest {};

TEST_F(BlocksModel, FirstUseHasMissingEntriesThatQueriesTreatAsEmpty) {
  Blocks::ResetState();
  EXPECT_EQ(Blocks::GetBlocksData()[0], nullptr);
  // -1 and 80 lie just outside the board; the others hit null entries, which must read as no
  // block.
  for (int i : {-1, 0, 40, 79, 80}) {
    EXPECT_FALSE(Blocks::HaveBlock(i)) << i;
    EXPECT_FALSE(Blocks::HaveSpecial(i)) << i;
    EXPECT_FALSE(Blocks::HaveIce(i)) << i;
    EXPECT_FALSE(Blocks::IsIce(i)) << i;
    EXPECT_EQ(Blocks::GetBlockDataByIndex(i), nullptr) << i;
  }
  EXPECT_EQ(Blocks::GetHangNum(), 0);
  Blocks::UpBlocks();  // nothing to move, nothing to crash on
  EXPECT_EQ(Blocks::CurLevel(), 1);
}

TEST_F(BlocksModel, QueriesAtTheEdgesOfTheBoard) {
  // The second block covers 78 and 79 but is stored at 78 only, so 79 is neither empty nor a
  // block. Indexes outside the board are not empty either. At 78 IsIce holds while HaveIce does
  // not: it is the wider of the two tests.
  Install({Rec(1, 0, 1, 3, 2), Rec(2, 78, 2, 0, 1)});
  struct Case {
    int index;
    bool empty, block, special, ice, isIce;
  };
  const Case cases[] = {
      {-1, false, false, false, false, false}, {0, false, true, true, true, true},
      {1, true, false, false, false, false},   {78, false, true, false, false, true},
      {79, false, false, false, false, false}, {80, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Blocks::IsEmpty(c.index), c.empty) << c.index;
    EXPECT_EQ(Blocks::HaveBlock(c.index), c.block) << c.index;
    EXPECT_EQ(Blocks::HaveSpecial(c.index), c.special) << c.index;
    EXPECT_EQ(Blocks::HaveIce(c.index), c.ice) << c.index;
    EXPECT_EQ(Blocks::IsIce(c.index), c.isIce) << c.index;
  }
  EXPECT_EQ(Blocks::GetBlockDataByIndex(78), Blocks::GetBlocksData()[78]);
  EXPECT_EQ(Blocks::GetBlockDataByIndex(79), nullptr);
}

TEST_F(BlocksModel, RowAndColumnOfAnIndex) {
  // Rows round down, so -1 is in row -1 although -1 / 8 is 0 in C++; the column keeps the sign of
  // the remainder, -1 and not 7.
  const int cases[][3] = {{0, 0, 0}, {7, 0, 7}, {8, 1, 0}, {79, 9, 7}, {-1, -1, -1}, {-8, -1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Blocks::GetHangByPos(c[0]), c[1]) << c[0];
    EXPECT_EQ(Blocks::GetLieByPos(c[0]), c[2]) << c[0];
  }
}

TEST_F(BlocksModel, HeightAndDanger) {
  EXPECT_EQ(Blocks::GetHangNum(), 0);
  EXPECT_FALSE(Blocks::IsDangerous());
  // Empty rows in between count: the height is the highest occupied row plus one. Nine rows are
  // dangerous, eight are not.
  InstallPicture({"a.......", "", "", "", "", "", "", "", "b......."});
  EXPECT_EQ(Blocks::GetHangNum(), 9);
  EXPECT_TRUE(Blocks::IsDangerous());
  InstallPicture({"a.......", "", "", "", "", "", "", "b......."});
  EXPECT_EQ(Blocks::GetHangNum(), 8);
  EXPECT_FALSE(Blocks::IsDangerous());
  InstallPicture({".......a", "", "", "", "", "", "", "", "", "b......."});
  EXPECT_EQ(Blocks::GetHangNum(), 10);
}

TEST_F(BlocksModel, EdgeIndexIsTheRangeOfTheLeftmostCell) {
  struct Case {
    const char* row;
    int pos;
    int left, right;
  };
  // Both ends are positions of the block's leftmost cell. In "..aa...." the right end is 6,
  // because a length of 2 then fills columns 6 and 7.
  const Case cases[] = {
      {"aa.b....", 0, 0, 1},  // free cell then a taken one
      {"..aa....", 2, 0, 6},  // free both ways
      {"baac....", 1, 1, 1},  // boxed in
      {"....aaaa", 4, 0, 4},  // at the right edge
      {"a.......", 0, 0, 7},
  };
  for (const Case& c : cases) {
    InstallPicture({c.row});
    EXPECT_EQ(Blocks::GetEdgeIndex(At(c.pos)), (std::array<int, 2>{c.left, c.right})) << c.row;
  }
}

TEST_F(BlocksModel, LocalPositionFollowsTheCellSize) {
  Models::Vec3 v = Blocks::GetLocalPosByPosIndex(0);
  EXPECT_FLOAT_EQ(v.x, -480);
  EXPECT_FLOAT_EQ(v.y, -600);
  // The origin moves with the cell size: four cells left and five down give -464 and -580, to
  // which cell 79 adds seven columns and nine rows.
  Models::Constant::UpdateBlockSize(116, 0);
  v = Blocks::GetLocalPosByPosIndex(79);
  EXPECT_FLOAT_EQ(v.x, -464 + 7 * 116);
  EXPECT_FLOAT_EQ(v.y, -580 + 9 * 116);
  EXPECT_FLOAT_EQ(v.z, 0);
}

TEST_F(BlocksModel, MoveKeepsTheRecordAndRebuildsTheMap) {
  InstallPicture({"aa......"});
  const Models::BlockData record = Blocks::GetBlocksData()[0];
  // The three numbers are columns to the right, rows up and the starting index; the second move
  // below goes from 3 by two rows to 3 + 16 = 19.
  Blocks::MoveBlock({3, 0, 0});
  EXPECT_EQ(Blocks::GetBlocksData()[3], record);
  EXPECT_EQ((*record)[+Key::Pos], 3);
  EXPECT_EQ(Field(0, Key::Length), 0);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"...22..."}));
  Blocks::MoveBlock({0, 2, 3});
  EXPECT_EQ(Blocks::GetBlocksData()[19], record);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"...22...", "........", "........"}));
}

TEST_F(BlocksModel, MoveWithoutABlockChangesNothing) {
  InstallPicture({"aa......"});
  Engine::Log::Capture capture;
  Blocks::MoveBlock({1, 0, 5});
  EXPECT_EQ(capture.Count("no block at 5"), 1);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22......"}));
}

TEST_F(BlocksModel, UpMovesEverythingAndDropsTheTopRow) {
  InstallPicture({"aaa.....", "", "", "", "", "", "", "", "", "bb.c...."});
  const Models::BlockData top = Blocks::GetBlocksData()[72];
  Blocks::UpBlocks();
  EXPECT_TRUE(Blocks::HaveBlock(8));
  EXPECT_TRUE(Blocks::HaveBlock(11));
  EXPECT_FALSE(Blocks::HaveBlock(72));
  EXPECT_EQ(Field(72, Key::Length), 0);
  EXPECT_NE(Blocks::GetBlocksData()[72], top);
  EXPECT_EQ(Blocks::GetHangNum(), 2);
  for (int p = 0; p < 8; ++p) EXPECT_TRUE(Blocks::IsEmpty(p));
}

TEST_F(BlocksModel, AddPutsANewBottomRow) {
  Blocks::AddBlocks({Models::NewBlock(Rec(2, 0)), Models::NewBlock(Rec(3, 4))});
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22..333."}));
}

TEST_F(BlocksModel, DrawMapListsRowsFromTheTop) {
  std::string expected = "\n";
  for (int i = 0; i < 10; ++i) expected += "0,0,0,0,0,0,0,0,\n";
  EXPECT_EQ(Blocks::DrawMap(), expected);
  InstallPicture({"a......b"});
  // A line is 8 digits, 8 commas and a newline, 17 characters, so this cuts out the bottom row.
  EXPECT_EQ(Blocks::DrawMap().substr(Blocks::DrawMap().size() - 17), "1,0,0,0,0,0,0,1,\n");
}

TEST_F(BlocksModel, UpdateMapIgnoresCellsOutsideTheBoard) {
  // Length 4 at 78 would cover 78 to 81: 80 and 81 are skipped with one message for both, and the
  // two cells on the board are still marked.
  Install({Rec(4, 78)});
  Engine::Log::Capture capture;
  Blocks::UpdateMap();
  EXPECT_EQ(capture.Count("outside the board"), 1);
  EXPECT_EQ(Blocks::GetBlocksMap()[78], 1);
  EXPECT_EQ(Blocks::GetBlocksMap()[79], 1);
}

// --- gravity ---

TEST_F(BlocksModel, FallOnEmptyBoardIsNothing) { EXPECT_TRUE(Blocks::DownBlocks().empty()); }

TEST_F(BlocksModel, PartialSupportHoldsABlock) {
  // A 3-block in row 4 over a gap that is free only under its left two cells.
  InstallPicture({
      "aaa.....",
      "..b.....",
      "..c.....",
      "..d.....",
      "eeeeffff",
  });
  EXPECT_TRUE(Blocks::DownBlocks().empty());
}

TEST_F(BlocksModel, FallStopsOnTheFirstTakenCell) {
  InstallPicture({
      "aaa.....",
      "........",
      "........",
      "..d.....",
      "eeeeffff",
  });
  const auto falls = Blocks::DownBlocks();
  ASSERT_EQ(falls.size(), 1u);
  // Row change and old index: from 32 two rows down is 16, where d in row 1 stops it.
  EXPECT_EQ(falls[0], (Models::FallData{-2, 32}));
  EXPECT_TRUE(Blocks::HaveBlock(16));
}

TEST_F(BlocksModel, StackedBlocksFallTogetherLowerFirst) {
  InstallPicture({
      "..aa....",
      "..bb....",
      "........",
      "........",
  });
  const auto falls = Blocks::DownBlocks();
  ASSERT_EQ(falls.size(), 2u);
  // The lower block goes first and frees its cells; taken in the other order, the upper one would
  // still be resting on it and could not move.
  EXPECT_EQ(falls[0], (Models::FallData{-2, 18}));
  EXPECT_EQ(falls[1], (Models::FallData{-2, 26}));
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"..22....", "..22...."}));
}

TEST_F(BlocksModel, FallsAreListedInScanOrder) {
  InstallPicture({
      "a.....bb",
      "..cc....",
      "........",
  });
  const auto falls = Blocks::DownBlocks();
  ASSERT_EQ(falls.size(), 3u);
  // Index order, not picture order: 10 in row 1 comes before 16 and 22 in row 2.
  EXPECT_EQ(falls[0], (Models::FallData{-1, 10}));
  EXPECT_EQ(falls[1], (Models::FallData{-2, 16}));
  EXPECT_EQ(falls[2], (Models::FallData{-2, 22}));
}

// --- clears ---

TEST_F(BlocksModel, ClearOnEmptyBoardIsFalse) {
  // Filled with leftovers to show that both lists are emptied even when nothing is cleared.
  std::vector<int> hang{7};
  std::vector<Models::BlockData> special{nullptr};
  EXPECT_FALSE(Blocks::ClearBlocks(hang, special));
  EXPECT_TRUE(hang.empty());
  EXPECT_TRUE(special.empty());
}

TEST_F(BlocksModel, FrozenBlockSurvivesOneClear) {
  InstallPicture({"aaaabbbb"});
  Freeze(0);
  std::vector<int> hang;
  std::vector<Models::BlockData> special;
  EXPECT_TRUE(Blocks::ClearBlocks(hang, special));
  EXPECT_EQ(hang, std::vector<int>{0});
  // The frozen block spends this clear on thawing and keeps its cells, while the row still counts
  // as cleared.
  EXPECT_EQ(Field(0, Key::Ice), Blocks::IceThawed);
  EXPECT_EQ(Field(4, Key::Length), 0);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"4444...."}));
  // Fill the row again: this time the thawed block goes.
  Blocks::AddBlocks({Models::NewBlock(Rec(4, 4))});
  EXPECT_TRUE(Blocks::ClearBlocks(hang, special));
  EXPECT_EQ(Blocks::GetHangNum(), 0);
}

TEST_F(BlocksModel, ClearReportsSpecialBlocksButNeverStones) {
  InstallPicture({"aabbbbcc"});
  Special(0, Blocks::SpecialGold);
  Freeze(0);
  Special(2, Blocks::SpecialStone);
  Special(6, Blocks::SpecialBronze);
  const Models::BlockData gold = Blocks::GetBlocksData()[0];
  const Models::BlockData bronze = Blocks::GetBlocksData()[6];
  std::vector<int> hang;
  std::vector<Models::BlockData> special;
  EXPECT_TRUE(Blocks::ClearBlocks(hang, special));
  // The frozen gold is reported though it only thaws; the stone goes without a report.
  EXPECT_EQ(special, (std::vector<Models::BlockData>{gold, bronze}));
  EXPECT_TRUE(Blocks::HaveBlock(0));  // the frozen gold stays
  EXPECT_FALSE(Blocks::HaveBlock(2));
  EXPECT_EQ((*bronze)[+Key::Length], 2);  // the report keeps the removed record whole
}

TEST_F(BlocksModel, SeveralFullRowsAreFoundAgainstTheOldMap) {
  InstallPicture({
      "aaaabbbb",
      "cc.ddeee",
      "eeeeaaaa",
  });
  Freeze(16);
  std::vector<int> hang;
  std::vector<Models::BlockData> special;
  EXPECT_TRUE(Blocks::ClearBlocks(hang, special));
  // Both full rows are found in one call. Nothing falls in between: the block left in row 2 stays
  // there, since falling is the work of DownBlocks.
  EXPECT_EQ(hang, (std::vector<int>{0, 2}));
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"4444....", "22.22333", "........"}));
}

// --- end-of-turn save ---

class BlocksSave : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Saves go to memory, and the resets that follow keep a history from an earlier test out of
    // the counts.
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    MyApp::Utils::PlayerPrefsX::ResetState();
    Manager::ManagerLocalData::ResetState();
  }
  void TearDown() override {
    Engine::SettingsStore::SetCurrent(nullptr);
    MyApp::Utils::PlayerPrefsX::ResetState();
    BoardTest::TearDown();
  }
};

TEST_F(BlocksSave, OnlyAChangedBoardGoesOntoTheHistory) {
  using Manager::ManagerLocalData;
  InstallPicture({"aa..bbb."});
  Blocks::SaveBlocksData();
  EXPECT_TRUE(ManagerLocalData::HaveData("BLOCKS_DATA"));
  // The first save has no earlier board to push, so the history stays empty.
  EXPECT_TRUE(ManagerLocalData::GetLastBlocksDatas().empty());
  const std::string first = ManagerLocalData::GetStringData("BLOCKS_DATA");
  Blocks::SaveBlocksData();
  EXPECT_TRUE(ManagerLocalData::GetLastBlocksDatas().empty());

  Blocks::MoveBlock({1, 0, 0});
  Blocks::SaveBlocksData();
  Blocks::SaveBlocksData();
  // The history receives the previous save, not the new board, and only once: the second save
  // finds nothing changed.
  EXPECT_EQ(ManagerLocalData::GetLastBlocksDatas(), std::vector<std::string>{first});
  const auto restored = Manager::ManagerLocalData::GetLastBlocksData(1);
  ASSERT_TRUE(restored);
  // Going back 1 gives the board from before the move, with aa at column 0 again.
  Blocks::SetBlocksData(*restored);
  EXPECT_EQ(Lengths(), (std::vector<std::string>{"22..333."}));
}
