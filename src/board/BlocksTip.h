#pragma once
// The clear hint: tries every sideways move of every block on a private copy of the board,
// lets blocks fall once and looks for full rows, exactly as a real turn would start.
// The copy is plain values, so a try costs a memcpy instead of a JSON round trip; the real
// board is never touched.
#include <array>
#include <optional>
#include <vector>

#include "board/BlockData.h"

namespace Models {

class BlocksTip {
 public:
  using Board = std::array<BlockRecord, BoardCells>;
  using Map = std::array<int, BoardCells>;
  using MoveData = std::array<int, 3>;  // [columns moved, rows moved, posIndex before]

  // A missing entry becomes an empty record.
  static Board CopyBoard(const std::array<BlockData, BoardCells>& blocksData);

  // The suggested move [columns, 0, posIndex], or nothing when no move clears a row.
  // Moves that clear a row other than the block's own or the one just below it win, then its
  // own row, then the row below; within a class the first found wins (lower posIndex, left
  // moves before right, nearest first). Stones are never suggested.
  std::optional<MoveData> GetClearTips(const std::array<BlockData, BoardCells>& blocksData);
  std::optional<MoveData> GetClearTips(const Board& blocksData);

  // The posIndex of the gold block when moveData makes it clear in the first fall, else -1.
  int CheckGoldWillClear(const std::array<BlockData, BoardCells>& blocksData, const MoveData& moveData);
  int CheckGoldWillClear(const Board& blocksData, const MoveData& moveData);

  // How many rows moveData clears before any new row rises: the move, then falls and clears
  // in turn until the board settles (ice keeps its block, specials act as plain blocks). The
  // caller checks the move is legal; a move of no block clears nothing.
  int RowsClearedBy(const Board& blocksData, const MoveData& moveData);

 private:
  // Working-copy primitives, mirroring the board model's.
  void SetBlocksData(const Board& blocksData);
  void Reload();
  void UpdateMap();
  bool IsEmpty(int index) const;
  bool HaveBlock(int posIndex) const;
  bool HaveSpecial(int posIndex) const;
  bool HaveIce(int posIndex) const;
  bool HaveStone(int posIndex) const;
  std::array<int, 2> GetEdgeIndex(const BlockRecord& blockData) const;
  void SetBlockDataByIndex(int index, const BlockRecord& data);
  void ClearBlockDataByIndex(int index);
  void MoveBlock(const MoveData& moveData);
  // Number of blocks that fell.
  int DownBlocks();
  // Full rows as a bit mask (bit h = row h); the specials of cleared rows, stones included,
  // go to _clearSpecialBlocks.
  unsigned ClearBlocks();

  Board _oriBlocksData{};
  Map _oriBlocksMap{};
  Board _blocksData{};
  Map _blocksMap{};
  std::vector<BlockRecord> _clearSpecialBlocks;
};

}  // namespace Models
