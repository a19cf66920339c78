// The board stored under "BLOCKS_DATA", read the way the start-up reads it
// (ManagerLocalData::GetTableData<BoardData>: the one check every stored board passes), then
// what a restored round does with it in the rules: the special-block switch, falls and clears
// until nothing moves, the clear hint, the end-of-turn save with its history push, and an undo
// back through that history.
// Promises: a refused text is kept under BLOCKS_DATA_REJECTED as it was; an accepted board is
// valid, writes back to the same text, and stays valid through every rule applied to it.
#include "FuzzSupport.h"
#include "board/Blocks.h"
#include "data/BoardJson.h"

using Manager::ManagerLocalData;
using Models::Blocks;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FreshStore();
  const std::string text = Fuzz::Text(data, size);
  ManagerLocalData::SetStringData("BLOCKS_DATA", text);
  const auto board = ManagerLocalData::GetTableData<Models::BoardData>("BLOCKS_DATA");
  if (!board) {
    FUZZ_CHECK(text.empty() || ManagerLocalData::GetStringData("BLOCKS_DATA_REJECTED") == text);
    return 0;
  }
  FUZZ_CHECK(Models::ValidateBoard(*board).empty());
  const std::string json = Models::BoardToJson(*board);
  const auto again = Models::BoardFromJson(json);
  FUZZ_CHECK(again && Models::BoardToJson(*again) == json);

  Blocks::InitData();
  Blocks::SetBlocksData(*board);
  Blocks::CheckSpecialBlockSwitch();
  FUZZ_CHECK(Models::ValidateBoard(Blocks::GetBlocksData()).empty());
  for (int pass = 0; pass < Models::BoardHang; ++pass) {
    Blocks::DownBlocks();
    FUZZ_CHECK(Models::ValidateBoard(Blocks::GetBlocksData()).empty());
    std::vector<int> rows;
    std::vector<Models::BlockData> specials;
    if (!Blocks::ClearBlocks(rows, specials)) break;
    FUZZ_CHECK(Models::ValidateBoard(Blocks::GetBlocksData()).empty());
  }
  (void)Blocks::GetClearTip();
  (void)Blocks::GetHangNum();

  Blocks::SaveBlocksData();
  const auto saved = ManagerLocalData::GetTableData<Models::BoardData>("BLOCKS_DATA");
  FUZZ_CHECK(saved && Models::BoardToJson(*saved) == Models::BoardToJson(Blocks::GetBlocksData()));
  if (const auto entry = ManagerLocalData::UndoLastBlocksData(1)) {
    FUZZ_CHECK(Models::ValidateBoard(entry->board).empty());
  }
  return 0;
}
