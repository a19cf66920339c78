/*
 * Checks the text form of a board and of the rows waiting to rise, in both directions. The sample
 * board is written, damaged in one way at a time and read back, and each refusal must carry a
 * reason that names the fault. A fixture with a store then follows a bad board through
 * ManagerLocalData, and a run of random edits checks that whatever the reader accepts still obeys
 * the rules for placing blocks. A board record's third slot must equal its own index in the array.
 */
#include "data/BoardJson.h"

#include <gtest/gtest.h>

#include <random>

#include "StoreFixture.h"
#include "engine/log/Log.h"

using Models::BlockRecord;
using Models::BoardData;

namespace {

// An empty board with two blocks: a blue 3-block at 0 and a frozen gold 2-block at 12.
BoardData SampleBoard() {
  // Entries start as null pointers, so each gets an empty record first; a null entry is written
  // differently from an empty cell.
  BoardData b;
  for (auto& e : b) e = Models::NewEmptyBlock();
  b[0] = Models::NewBlock({3, 1, 0, 0, 0, 0});
  b[12] = Models::NewBlock({2, 5, 12, 3, 2, 0});
  return b;
}

nlohmann::json SampleJson() { return nlohmann::json::parse(Models::BoardToJson(SampleBoard())); }

TEST(BoardJson, WritesEightyCompactRecordsWithNullForMissing) {
  BoardData b = SampleBoard();
  b[79] = nullptr;
  std::string text = Models::BoardToJson(b);
  EXPECT_EQ(text.substr(0, 30), "[[3,1,0,0,0,0],[0,0,0,0,0,0],[");
  EXPECT_EQ(text.substr(text.size() - 6), ",null]");
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text, Models::BoardToJsonValue(b).dump());  // the JSON writer's own form
  auto back = Models::BoardFromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(Models::BoardToJson(*back), text);
  EXPECT_EQ((*back)[79], nullptr);
  EXPECT_EQ(*(*back)[12], (BlockRecord{2, 5, 12, 3, 2, 0}));
}

struct BadCase {
  const char* name;
  std::function<void(nlohmann::json&)> damage;
  const char* reason;  // a word the reason must contain
};

TEST(BoardJson, EveryKindOfBadEntryIsRefusedWithItsReason) {
  // The placement cases follow from 8 cells per row: length 3 at index 6 would need columns 6 to
  // 8, and index 79 is column 7, with room for length 1. The overlap case starts at cell 2, which
  // the sample's 3-block at 0 already covers. The huge slot is 2 to the power 32, which a 32-bit
  // int cannot hold. Index 40 is an empty cell, so empty records have their ice checked too.
  const BadCase cases[] = {
      {"79 entries", [](auto& j) { j.erase(j.end() - 1); }, "79 entries"},
      {"81 entries", [](auto& j) { j.push_back(nullptr); }, "81 entries"},
      {"not an array", [](auto& j) { j = nlohmann::json::object(); }, "not an array"},
      {"record of 5", [](auto& j) { j[3] = {0, 0, 0, 0, 0}; }, "entry 3"},
      {"record is a string", [](auto& j) { j[3] = "x"; }, "entry 3"},
      {"float slot", [](auto& j) { j[0][1] = 1.5; }, "slot 1"},
      {"huge slot", [](auto& j) { j[0][5] = 4294967296LL; }, "out of range"},
      {"length 5", [](auto& j) { j[0] = {5, 1, 0, 0, 0, 0}; }, "length 5"},
      {"negative length", [](auto& j) { j[0] = {-1, 1, 0, 0, 0, 0}; }, "length -1"},
      {"pos differs", [](auto& j) { j[0][2] = 1; }, "pos 1"},
      {"leaves its row", [](auto& j) { j[6] = {3, 2, 6, 0, 0, 0}; }, "leaves its row"},
      {"colour 0", [](auto& j) { j[0][1] = 0; }, "colour 0"},
      {"colour 6", [](auto& j) { j[0][1] = 6; }, "colour 6"},
      {"special 5", [](auto& j) { j[0][3] = 5; }, "special 5"},
      {"ice 3", [](auto& j) { j[0][4] = 3; }, "ice 3"},
      {"ice on empty", [](auto& j) { j[40][4] = -1; }, "ice -1"},
      {"overlap", [](auto& j) { j[2] = {2, 3, 2, 0, 0, 0}; }, "overlaps"},
      {"last cell of the board", [](auto& j) { j[79] = {2, 3, 79, 0, 0, 0}; }, "leaves its row"},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy, so the reason found belongs to that one change.
    nlohmann::json j = SampleJson();
    c.damage(j);
    std::string why;
    EXPECT_FALSE(Models::BoardFromJsonValue(j, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(Models::ValidateBoard(j), why) << c.name;
  }
  EXPECT_EQ(Models::ValidateBoard(SampleJson()), "");
  EXPECT_EQ(Models::ValidateBoard(SampleBoard()), "");
}

TEST(BoardJson, TruncatedTextIsRefused) {
  std::string text = Models::BoardToJson(SampleBoard());
  // Cuts of 0 and 1 leave no text and a lone bracket, and the last one loses just the closing
  // bracket.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size() - 1}) {
    std::string why;
    EXPECT_FALSE(Models::BoardFromJson(text.substr(0, cut), &why)) << cut;
    EXPECT_EQ(why, "not valid JSON") << cut;
  }
}

class StoredBoardTest : public StoreFixture {};

TEST_F(StoredBoardTest, ABadStoredBoardGivesNoBoardIsKeptAsideAndLoggedOnce) {
  using Manager::ManagerLocalData;
  nlohmann::json j = SampleJson();
  j[0] = {4, 1, 0, 0, 0, 0};
  j[3] = {2, 2, 3, 0, 0, 0};  // both cover cell 3
  const std::string bad = j.dump();
  // Stored as raw text, which puts the bad board in the store without going through the typed
  // writer.
  ManagerLocalData::SetStringData("BLOCKS_DATA", bad);

  Engine::Log::Capture capture;
  EXPECT_FALSE(ManagerLocalData::GetTableData<BoardData>("BLOCKS_DATA"));
  EXPECT_EQ(capture.Count("BLOCKS_DATA: stored board rejected"), 1);
  EXPECT_EQ(ManagerLocalData::GetStringData("BLOCKS_DATA_REJECTED"), bad);

  ManagerLocalData::SetTableData("BLOCKS_DATA", SampleBoard());
  auto good = ManagerLocalData::GetTableData<BoardData>("BLOCKS_DATA");
  ASSERT_TRUE(good);
  EXPECT_EQ(Models::BoardToJson(*good), Models::BoardToJson(SampleBoard()));
}

}  // namespace

namespace {

// Random edits of a stored board: whatever the check accepts must be safe to install (every
// block inside its row, at its own index, on cells no other block covers).
TEST(BoardJson, NoEditedTextPassesTheCheckUnsafe) {
  const std::string good = Models::BoardToJson(SampleBoard());
  const char alphabet[] = "0123456789-,[]n ";
  // The seed is fixed and the raw output is reduced with %, so the same edits are made on each run
  // and a failure can be repeated.
  std::mt19937 ran(99);
  int accepted = 0;
  for (int round = 0; round < 1000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(ran() % 4);
    for (int e = 0; e < edits; ++e) {
      std::size_t at = ran() % text.size();
      // Characters are overwritten, not inserted, so the text keeps its length; sizeof less 1
      // leaves out the terminating zero.
      text[at] = alphabet[ran() % (sizeof(alphabet) - 1)];
    }
    auto board = Models::BoardFromJson(text);
    if (!board) continue;
    ++accepted;
    std::array<int, Models::BoardCells> cover{};
    for (int i = 0; i < Models::BoardCells; ++i) {
      const auto& r = (*board)[i];
      if (!r || (*r)[0] == 0) continue;
      ASSERT_EQ((*r)[2], i) << text;
      // This has to hold before the next loop counts cells: it keeps i + j inside the array, as a
      // block at index 79 can have length 1 at most.
      ASSERT_LE(i % 8 + (*r)[0], 8) << text;
      // The counter is compared before it is raised, so a second block on the same cell finds 1
      // and fails.
      for (int j = 0; j < (*r)[0]; ++j) ASSERT_EQ(cover[i + j]++, 0) << text;
    }
  }
  EXPECT_GT(accepted, 0);  // some edits (colours, ice) leave a sound board
}

}  // namespace

namespace {

TEST(ReadyRowsJson, RowsRoundTripAndOnlyTheFirstEightAreKept) {
  Models::ReadyRows rows;
  for (int i = 0; i < 10; ++i) {
    rows.push_back({Models::NewBlock({4, 1 + i % 5, 0, 0, 0, 0}), Models::NewBlock({2, 3, 5, 3, 2, 0})});
  }
  const std::string text = Models::ReadyRowsToJson(rows);
  EXPECT_EQ(text.substr(0, 34), "[[[4,1,0,0,0,0],[2,3,5,3,2,0]],[[4");
  const auto back = Models::ReadyRowsFromJson(text);
  ASSERT_TRUE(back);
  // Ten rows went in, and the cut to eight happens in the writer: the reader refuses longer lists,
  // so ten written rows could not have been read back.
  EXPECT_EQ(back->size(), Models::MaxStoredReadyRows);
  EXPECT_EQ(Models::ReadyRowsToJson(*back), text);
  EXPECT_EQ(*(*back)[7][1], (BlockRecord{2, 3, 5, 3, 2, 0}));
  // A row with no blocks is a row (nothing rises in it), not an error.
  EXPECT_TRUE(Models::ReadyRowsFromJson("[[]]"));
}

TEST(ReadyRowsJson, EveryKindOfBadRowIsRefusedWithItsReason) {
  // Here pos is a column, so 8 and -1 are out of range. An empty record, which a board allows, is
  // refused, and a ninth row is an error rather than something to trim.
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "not an array"},
      {"[[[4,1,0,0,0,0]],[[4,1,0,0,0,0]],[],[],[],[],[],[],[]]", "9 rows"},
      {"[[[4,1,0,0,0,0]],{}]", "row 1 is not an array"},
      {"[[null]]", "record 0"},
      {"[[[4,1,0,0,0]]]", "record 0"},
      {"[[[4,1,0,0,0,0],\"x\"]]", "record 1"},
      {"[[[1,1,8,0,0,0]]]", "pos 8"},
      {"[[[1,1,-1,0,0,0]]]", "pos -1"},
      {"[[[0,0,3,0,0,0]]]", "not a block"},
      {"[[[3,1,6,0,0,0]]]", "leaves its row"},
      {"[[[2,1,0,0,0,0],[2,2,1,0,0,0]]]", "overlaps"},
      {"[[[2,7,0,0,0,0]]]", "colour 7"},
      {"[[[2,1,0,5,0,0]]]", "special 5"},
      {"[[[2,1,0,0,3,0]]]", "ice 3"},
  };
  for (const auto& [text, reason] : cases) {
    std::string why;
    EXPECT_FALSE(Models::ReadyRowsFromJson(text, &why)) << text;
    EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
  }
}

}  // namespace
