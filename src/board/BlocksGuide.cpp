// The guide's scripted rows and the clear hint's entry points on the board model.
#include "board/Blocks.h"
#include "board/BlocksTip.h"
#include "board/Constant.h"

namespace Models {

namespace {

// In row 0 the column is also the board position, so GenerateGuideBlocks can copy it straight into
// the record.
struct Piece {
  int length, color, column;
};
using Script = std::vector<std::vector<Piece>>;

// The classic guide ("") and the new guide ("new"); every piece lies in row 0.
const Script ClassicRows = {
    {{2, 1, 0}, {3, 1, 3}},
    {{2, 2, 0}, {3, 2, 2}},
    {{2, 3, 0}, {4, 3, 4}},
    {{2, 4, 0}, {2, 5, 4}, {2, 1, 6}},
    {{3, 2, 0}, {3, 3, 5}},
    {{2, 4, 2}, {4, 5, 4}},
    {{4, 1, 0}, {2, 2, 4}},
    {{2, 3, 0}, {3, 4, 4}},
    {{2, 5, 0}, {3, 1, 2}},
    {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
};

// Row order matters in both scripts, because the guide's row index selects directly from the list.
const Script NewRows = {
    {{2, 1, 0}, {3, 1, 3}},
    {{2, 2, 0}, {3, 2, 2}},
    {{2, 3, 0}, {4, 3, 4}},
    {{1, 4, 3}},
    {{2, 4, 0}, {2, 1, 3}},
    {{3, 2, 0}, {4, 3, 4}},
    {{3, 4, 0}, {3, 5, 3}},
    {{4, 1, 2}, {2, 2, 6}},
    {{2, 3, 0}, {3, 4, 4}},
    {{2, 5, 0}, {3, 1, 2}},
    {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
};

}  // namespace

void Blocks::GenerateGuideBlocks() {
  // The script is built once and kept, so a change of GuideVersion has no effect while
  // _guideBlocks is set.
  if (_state._guideBlocks) return;
  // Any version other than "new" gets the classic rows.
  const Script& script = Constant::GuideVersion == "new" ? NewRows : ClassicRows;
  std::vector<std::vector<BlockRecord>> rows;
  for (const auto& pieces : script) {
    std::vector<BlockRecord> row;
    for (const Piece& p : pieces) row.push_back(BlockRecord{p.length, p.color, p.column, 0, 0, 0});
    rows.push_back(std::move(row));
  }
  _state._guideBlocks = std::move(rows);
}

// No value comes back when no tip object is set; otherwise the answer is the tip object's own.
std::optional<MoveData> Blocks::GetClearTip() {
  if (!_state._blocksTip) return std::nullopt;
  return _state._blocksTip->GetClearTips(_state._blocksData);
}

int Blocks::CheckGoldWillClear(const MoveData& moveData) {
  // The gold check also counts rows still waiting to rise, so passing it does not prove that a
  // gold block is on the board.
  if (!BlocksHaveSpecialGold() || !_state._blocksTip) return -1;
  return _state._blocksTip->CheckGoldWillClear(_state._blocksData, moveData);
}

}  // namespace Models
