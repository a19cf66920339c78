#pragma once
// Test mode of the board model: scripted rows and fixed answers, so a tool or a test can
// drive whole turns without chance. Normal play never creates one (Blocks::IsTesting()).
#include <cstddef>
#include <vector>

#include "board/BlockData.h"

namespace Models {

class BlocksTest {
 public:
  static constexpr int StartScore = 10000;

  // Rows are handed out in order, each as fresh records. goldEffTypes: the gold effect kinds
  // to use; the first one is the answer (0 when none is given).
  explicit BlocksTest(std::vector<std::vector<BlockRecord>> rows = {}, std::vector<int> goldEffTypes = {});

  // The next scripted row, or an empty row once the script is used up.
  std::vector<BlockData> GetNextBlocksData();
  std::size_t RowsLeft() const { return _rows.size() - _nextRow; }

  // By moves made: 3 for 1..3, 4 for 4, 6 otherwise.
  int GetMaxHangNumByScore(int slideNumber) const;
  bool ShouldAddBlockItems() const { return true; }
  bool EnableAutoClear() const { return true; }
  bool ShouldShowClearHangEff() const { return false; }
  int GetSpecialGoldEffType() const;
  // Cells 1 and 5 on the second move, nothing otherwise.
  std::vector<int> GetIceBlocks(int slideNumber) const;
  int GetStartScore() const { return StartScore; }

 private:
  std::vector<std::vector<BlockRecord>> _rows;
  std::size_t _nextRow = 0;
  std::vector<int> _goldEffTypes;
};

}  // namespace Models
