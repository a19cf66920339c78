/*
 * Replays scripted rows and gives fixed answers where normal play would draw by chance. Fetching a
 * row moves a cursor that never goes back, so running the same script again takes a new object.
 * The other answers depend only on their argument, on constants or on the list given to the
 * constructor.
 */
#include "board/BlocksTest.h"

#include <utility>

namespace Models {

BlocksTest::BlocksTest(std::vector<std::vector<BlockRecord>> rows, std::vector<int> goldEffTypes)
    : _rows(std::move(rows)), _goldEffTypes(std::move(goldEffTypes)) {}

std::vector<BlockData> BlocksTest::GetNextBlocksData() {
  std::vector<BlockData> row;
  // The cursor stops at the end, which keeps the unsigned difference in RowsLeft at 0 instead of
  // letting it wrap.
  if (_nextRow >= _rows.size()) return row;
  // Fresh records: the board and its views change them, the script must not change.
  for (const BlockRecord& r : _rows[_nextRow]) row.push_back(NewBlock(r));
  ++_nextRow;
  return row;
}

int BlocksTest::GetMaxHangNumByScore(int slideNumber) const {
  if (slideNumber >= 1 && slideNumber <= 3) return 3;
  if (slideNumber == 4) return 4;
  return 6;
}

int BlocksTest::GetSpecialGoldEffType() const { return _goldEffTypes.empty() ? 0 : _goldEffTypes.front(); }

std::vector<int> BlocksTest::GetIceBlocks(int slideNumber) const {
  if (slideNumber == 2) return {1, 5};
  return {};
}

}  // namespace Models
