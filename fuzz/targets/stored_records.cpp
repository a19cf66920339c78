// One stored value, read the way the start-up reads the profile, the round statistics, the
// analytics flags and the two history stacks (Constant::InitData, Player::InitData, the undo
// stacks of ManagerLocalData). Input: the key on the first line, the stored text after it.
// Promises: a record read back (repaired or not) writes a text that reads back to the same
// text; every board in the history is valid; stored rows to rise are sound row-0 blocks; a
// read never throws or runs outside the history.
#include "FuzzSupport.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/GuideData.h"
#include "data/LoginData.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/RateData.h"

using Manager::ManagerLocalData;

namespace {

// A record that came back is written and read again: repairs must settle in one pass.
template <typename T>
void ReadsBackTheSame(const std::string& key) {
  const std::optional<T> first = ManagerLocalData::GetTableData<T>(key);
  if (!first) return;
  ManagerLocalData::SetTableData(key, *first);
  const std::string written = ManagerLocalData::GetStringData(key);
  const std::optional<T> second = ManagerLocalData::GetTableData<T>(key);
  FUZZ_CHECK(second.has_value());
  ManagerLocalData::SetTableData(key, *second);
  FUZZ_CHECK(ManagerLocalData::GetStringData(key) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FreshStore();
  const auto [key, text] = Fuzz::FirstLine(Fuzz::Text(data, size));
  ManagerLocalData::SetStringData(key, text);
  // A score beside it, so the profile takes its "has a saved game" branch.
  if (key != "SCORE_CUR") ManagerLocalData::SetIntData("SCORE_CUR", 1);

  Models::Constant::InitData();
  FUZZ_CHECK(Models::Constant::AFData && Models::Constant::GameStatusData);
  Models::Player::InitData();
  (void)Models::Player::GetLoginDay();
  (void)Models::Player::GetGuideStep();

  ReadsBackTheSame<Manager::GameStatus>(key);
  ReadsBackTheSame<Manager::AFData>(key);
  ReadsBackTheSame<Manager::LoginData>(key);
  ReadsBackTheSame<Manager::GuideData>(key);
  ReadsBackTheSame<Manager::RateData>(key);
  ReadsBackTheSame<std::map<std::string, int>>(key);
  ReadsBackTheSame<std::vector<int>>(key);
  ReadsBackTheSame<std::vector<std::string>>(key);

  // The rows waiting to rise: rows that come back lie in row 0, one block per cell, and are
  // written back as they were read.
  if (const auto rows = ManagerLocalData::GetReadyRows()) {
    FUZZ_CHECK(!rows->empty() && rows->size() <= Models::MaxStoredReadyRows);
    for (const auto& row : *rows) {
      Models::BoardData board;
      for (auto& b : board) b = Models::NewEmptyBlock();
      for (const auto& r : row) {
        const int pos = (*r)[+Models::Blocks::Key::Pos];
        FUZZ_CHECK(pos >= 0 && pos < Models::BoardLie && (*board[static_cast<std::size_t>(pos)])[0] == 0);
        board[static_cast<std::size_t>(pos)] = r;
      }
      FUZZ_CHECK(Models::ValidateBoard(board).empty());
    }
    ManagerLocalData::SaveReadyRows(*rows);
    const auto again = ManagerLocalData::GetReadyRows();
    FUZZ_CHECK(again && Models::ReadyRowsToJson(*again) == Models::ReadyRowsToJson(*rows));
  }

  // The history stacks, as the undo and the second chance walk them (steps past the end give
  // the oldest entry).
  ManagerLocalData::SetStringData(key, text);
  // A longer stored history (an older build, a hand edit) is read as it is; the next push
  // trims it to MAX_LENGTH.
  (void)ManagerLocalData::GetLastBlocksDatas();
  for (int steps : {1, 3, ManagerLocalData::MAX_LENGTH + 1}) {
    if (const auto board = ManagerLocalData::GetLastBlocksData(steps)) {
      FUZZ_CHECK(Models::ValidateBoard(*board).empty());
    }
    (void)ManagerLocalData::GetLastScoreCur(steps);
  }
  if (const auto entry = ManagerLocalData::UndoLastBlocksData(2)) {
    FUZZ_CHECK(Models::ValidateBoard(entry->board).empty());
  }
  return 0;
}
