#pragma once
// The block record shared by the board model and the block views: six ints indexed by
// Models::Blocks::Key. "Missing" is a null pointer, "empty" is a record of zeros.
#include <array>
#include <memory>

namespace Models {

using BlockRecord = std::array<int, 6>;
using BlockData = std::shared_ptr<BlockRecord>;

inline BlockData NewEmptyBlock() { return std::make_shared<BlockRecord>(BlockRecord{}); }
inline BlockData NewBlock(const BlockRecord& r) { return std::make_shared<BlockRecord>(r); }

constexpr int BoardLie = 8;    // columns
constexpr int BoardHang = 10;  // rows
constexpr int BoardCells = BoardLie * BoardHang;

}  // namespace Models
