/*
 * Plays moves on a value copy of the board and reports what they would clear. SetBlocksData loads
 * a board and keeps a second copy as the original; moving, falling and clearing then change the
 * records and the occupancy map together, and Reload restores both. Each public query loads its
 * own board first, so nothing carries over from the one before, but they share the working members
 * and can't run at the same time on one object. Cells are numbered row by row from the bottom,
 * BoardLie to a row, and a block's record sits at its leftmost cell.
 */
#include "board/BlocksTip.h"

#include "board/Blocks.h"

namespace Models {

namespace {
constexpr std::size_t KLength = +Blocks::Key::Length;
constexpr std::size_t KPos = +Blocks::Key::Pos;
constexpr std::size_t KSpecial = +Blocks::Key::Special;
constexpr std::size_t KIce = +Blocks::Key::Ice;
constexpr int SpecialGold = Blocks::SpecialGold;
constexpr int SpecialStone = Blocks::SpecialStone;

bool OnBoard(int index) { return index >= 0 && index < BoardCells; }
}  // namespace

BlocksTip::Board BlocksTip::CopyBoard(const std::array<BlockData, BoardCells>& blocksData) {
  Board board{};
  for (int i = 0; i < BoardCells; ++i) {
    if (blocksData[i]) board[i] = *blocksData[i];
  }
  return board;
}

void BlocksTip::SetBlocksData(const Board& blocksData) {
  _oriBlocksData = blocksData;
  _blocksData = blocksData;
  UpdateMap();
  // Saved after UpdateMap, so that Reload can copy a finished map instead of rebuilding it for
  // each tried move.
  _oriBlocksMap = _blocksMap;
}

void BlocksTip::Reload() {
  _blocksData = _oriBlocksData;
  _blocksMap = _oriBlocksMap;
}

void BlocksTip::UpdateMap() {
  _blocksMap.fill(0);
  for (const BlockRecord& r : _blocksData) {
    for (int j = 0; j < r[KLength]; ++j) {
      // A record that reaches outside the board marks only what lies on it.
      if (OnBoard(r[KPos] + j)) _blocksMap[r[KPos] + j] = 1;
    }
  }
}

// A cell off the board counts as not empty, which makes the edges act as walls for slides and
// falls.
bool BlocksTip::IsEmpty(int index) const { return OnBoard(index) && _blocksMap[index] == 0; }
// True only at the cell where a block starts. Its other cells hold empty records although the map
// marks them as taken.
bool BlocksTip::HaveBlock(int posIndex) const { return OnBoard(posIndex) && _blocksData[posIndex][KLength] != 0; }
bool BlocksTip::HaveSpecial(int posIndex) const {
  return OnBoard(posIndex) && _blocksData[posIndex][KSpecial] != Blocks::SpecialNone;
}
bool BlocksTip::HaveIce(int posIndex) const {
  return OnBoard(posIndex) && _blocksData[posIndex][KIce] > Blocks::IceThawed;
}
bool BlocksTip::HaveStone(int posIndex) const {
  return HaveBlock(posIndex) && _blocksData[posIndex][KSpecial] == SpecialStone;
}

// Returns the leftmost and rightmost columns the block can start from when sliding within its row.
// With length 2 at column 3, columns 1, 2 and 5 free and 0 and 6 taken, the result is {1, 4}.
std::array<int, 2> BlocksTip::GetEdgeIndex(const BlockRecord& blockData) const {
  const int pos = blockData[KPos];
  const int n = blockData[KLength];
  const int rowStart = (pos / BoardLie) * BoardLie;
  const int c = pos % BoardLie;
  int left = c;
  while (left > 0 && IsEmpty(rowStart + left - 1)) --left;
  int right = c;
  for (int col = c + n; col < BoardLie; ++col) {
    if (!IsEmpty(rowStart + col)) break;
    // The block's right end would be on col, so its start is n - 1 columns before it.
    right = col - n + 1;
  }
  return {left, right};
}

void BlocksTip::SetBlockDataByIndex(int index, const BlockRecord& data) {
  if (OnBoard(index)) _blocksData[index] = data;
}

void BlocksTip::ClearBlockDataByIndex(int index) {
  if (OnBoard(index)) _blocksData[index] = BlockRecord{};
}

void BlocksTip::MoveBlock(const MoveData& moveData) {
  const int p = moveData[2];
  if (!OnBoard(p)) return;
  BlockRecord r = _blocksData[p];
  const int target = p + moveData[0] + moveData[1] * BoardLie;
  if (target == p) return;
  // Patch the map instead of rebuilding it: the same cells come out, at a fraction of the cost.
  for (int j = 0; j < r[KLength]; ++j) {
    if (OnBoard(p + j)) _blocksMap[p + j] = 0;
  }
  r[KPos] = target;
  ClearBlockDataByIndex(p);
  SetBlockDataByIndex(target, r);
  if (OnBoard(target)) {
    for (int j = 0; j < r[KLength]; ++j) {
      if (OnBoard(target + j)) _blocksMap[target + j] = 1;
    }
  }
}

// Lets each block fall once as far as it can. Going up from the second row settles the lower
// blocks first, so those above fall onto the final positions, and a moved block lands on an index
// already passed.
int BlocksTip::DownBlocks() {
  int fallen = 0;
  for (int p = BoardLie; p < BoardCells; ++p) {
    if (!HaveBlock(p)) continue;
    const int h = p / BoardLie;
    const int n = _blocksData[p][KLength];
    int fall = 0;
    // Tests one row at a time under the full width and stops at the first obstacle, so a block
    // can't pass through another to a gap below it.
    for (int j = 1; j <= h; ++j) {
      bool free = true;
      for (int k = 0; k < n && free; ++k) free = IsEmpty(p - BoardLie * j + k);
      if (!free) break;
      fall = j;
    }
    if (fall > 0) {
      MoveBlock({0, -fall, p});
      ++fallen;
    }
  }
  return fallen;
}

unsigned BlocksTip::ClearBlocks() {
  _clearSpecialBlocks.clear();
  unsigned rows = 0;
  for (int i = 0; i < BoardHang; ++i) {
    bool full = true;
    for (int k = 0; k < BoardLie && full; ++k) full = _blocksMap[i * BoardLie + k] != 0;
    // One bit per row, so BoardHang must not exceed the bits of an unsigned.
    if (full) rows |= 1u << i;
  }
  for (int i = 0; i < BoardHang; ++i) {
    if (!(rows & (1u << i))) continue;
    for (int k = 0; k < BoardLie; ++k) {
      const int p = i * BoardLie + k;
      if (!HaveBlock(p)) continue;
      // Recorded before the ice is looked at, so a special that only loses a layer of ice is in
      // the list too.
      if (HaveSpecial(p)) _clearSpecialBlocks.push_back(_blocksData[p]);
      if (HaveIce(p)) {
        _blocksData[p][KIce] -= 1;
      } else {
        ClearBlockDataByIndex(p);
      }
    }
  }
  // Rebuilt from the records because a cleared row need not end up empty: blocks with ice still
  // occupy their cells.
  if (rows != 0) UpdateMap();
  return rows;
}

std::optional<BlocksTip::MoveData> BlocksTip::GetClearTips(const std::array<BlockData, BoardCells>& blocksData) {
  return GetClearTips(CopyBoard(blocksData));
}

std::optional<BlocksTip::MoveData> BlocksTip::GetClearTips(const Board& blocksData) {
  SetBlocksData(blocksData);
  // Only the first entry of each class can be returned, so the first found is all we keep;
  // "other" ranks first, so its first find ends the search.
  std::optional<MoveData> same;
  std::optional<MoveData> below;
  for (int posIndex = 0; posIndex < BoardCells; ++posIndex) {
    if (!HaveBlock(posIndex) || HaveStone(posIndex)) continue;
    const std::array<int, 2> edge = GetEdgeIndex(_blocksData[posIndex]);
    const int c = posIndex % BoardLie;
    const int r = posIndex / BoardLie;
    const auto tryMove = [&](int d) -> bool {
      const MoveData move{d, 0, posIndex};
      MoveBlock(move);
      bool isOther = false;
      // A slide keeps the number of taken cells in its row, so without a fall no row can become
      // full and the move needs no further check.
      if (DownBlocks() > 0) {
        const unsigned rows = ClearBlocks();
        for (int h = 0; h < BoardHang; ++h) {
          if (!(rows & (1u << h))) continue;
          // For a block in row 4, clearing row 3 counts as below, row 4 as same and any other row
          // as other. A move that clears rows 3 and 6 is therefore other.
          if (h == r - 1) {
            if (!below) below = move;
          } else if (h == r) {
            if (!same) same = move;
          } else {
            isOther = true;
          }
        }
      }
      // Each try has to start from the original board, since edge, c and r were taken from it.
      Reload();
      return isOther;
    };
    // The limits are turned into distances: from column 3 with edges {1, 4} the tries are -1, -2
    // and then 1.
    for (int d = -1; d >= edge[0] - c; --d) {
      if (tryMove(d)) return MoveData{d, 0, posIndex};
    }
    for (int d = 1; d <= edge[1] - c; ++d) {
      if (tryMove(d)) return MoveData{d, 0, posIndex};
    }
  }
  if (same) return same;
  return below;
}

int BlocksTip::CheckGoldWillClear(const std::array<BlockData, BoardCells>& blocksData, const MoveData& moveData) {
  return CheckGoldWillClear(CopyBoard(blocksData), moveData);
}

int BlocksTip::CheckGoldWillClear(const Board& blocksData, const MoveData& moveData) {
  SetBlocksData(blocksData);
  int g = -1;
  for (const BlockRecord& r : _blocksData) {
    // Read before the move because moving and falling rewrite Pos; callers get the position on the
    // board they passed in.
    if (r[KSpecial] == SpecialGold) g = r[KPos];
  }
  if (!OnBoard(moveData[2]) || !HaveBlock(moveData[2])) return -1;
  MoveBlock(moveData);
  if (DownBlocks() == 0) return -1;
  if (ClearBlocks() == 0) return -1;
  if (g == -1) return -1;
  for (const BlockRecord& r : _clearSpecialBlocks) {
    if (r[KSpecial] == SpecialGold) return g;
  }
  return -1;
}

int BlocksTip::RowsClearedBy(const Board& blocksData, const MoveData& moveData) {
  SetBlocksData(blocksData);
  if (!OnBoard(moveData[2]) || !HaveBlock(moveData[2])) return 0;
  MoveBlock(moveData);
  int cleared = 0;
  // Each pass ends with fewer cells on the board or nothing falling, so the loop ends.
  while (DownBlocks() > 0) {
    const unsigned rows = ClearBlocks();
    if (rows == 0) break;
    // r &= r - 1 drops the lowest set bit, so the loop runs once per cleared row: 1010 in binary
    // adds 2.
    for (unsigned r = rows; r != 0; r &= r - 1) ++cleared;
  }
  return cleared;
}

}  // namespace Models
