/*
 * Lists the slides the current board allows and picks one. Choose builds the list afresh on each
 * call; the greedy kind scores every entry against one board copy before it falls back to the
 * hint, then to a random draw. The generator advances only on that draw.
 */
#include "app/SimBot.h"

namespace App {

using Models::Blocks;

std::optional<SimBotKind> SimBotKindFromName(const std::string& name) {
  if (name == "random") return SimBotKind::Random;
  if (name == "greedy") return SimBotKind::Greedy;
  return std::nullopt;
}

const char* SimBotKindName(SimBotKind kind) { return kind == SimBotKind::Greedy ? "greedy" : "random"; }

std::vector<Models::MoveData> LegalMoves() {
  std::vector<Models::MoveData> moves;
  const auto& map = Blocks::GetBlocksMap();
  for (int p = 0; p < Models::BoardCells; ++p) {
    const Models::BlockData block = Blocks::GetBlockDataByIndex(p);
    if (!block) continue;
    const int length = (*block)[+Blocks::Key::Length];
    if (length <= 0 || (*block)[+Blocks::Key::Special] == Blocks::SpecialStone) continue;
    const int row = p - p % Models::BoardLie;
    const int lie = p % Models::BoardLie;
    // Each scan stops at the first filled cell, since a block cannot pass over another.
    for (int c = lie - 1; c >= 0 && map[static_cast<std::size_t>(row + c)] == 0; --c) moves.push_back({c - lie, 0, p});
    for (int c = lie + length; c < Models::BoardLie && map[static_cast<std::size_t>(row + c)] == 0; ++c) {
      // Counts from the block's right edge: at column 2 with length 2, a free column 4 gives 4 - 2
      // - 2 + 1 = 1.
      moves.push_back({c - lie - length + 1, 0, p});
    }
  }
  return moves;
}

SimBot::SimBot(SimBotKind kind, std::uint32_t seed) : _kind(kind), _rng(seed) {}

std::size_t SimBot::Uniform(std::size_t n) {
  // Multiply-shift on a 32-bit draw: std's distributions may differ between libraries.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(_rng()) * n) >> 32);
}

std::optional<Models::MoveData> SimBot::Choose() {
  const std::vector<Models::MoveData> moves = LegalMoves();
  if (moves.empty()) return std::nullopt;
  if (_kind == SimBotKind::Greedy) {
    const Models::BlocksTip::Board board = Models::BlocksTip::CopyBoard(Blocks::GetBlocksData());
    int best = 0;
    std::optional<Models::MoveData> bestMove;
    for (const Models::MoveData& move : moves) {
      const int rows = _tip.RowsClearedBy(board, move);
      // Starting from 0 with a strict comparison, a move that clears nothing is never kept, and a
      // tie goes to the earlier move.
      if (rows > best) {
        best = rows;
        bestMove = move;
      }
    }
    if (bestMove) return bestMove;
    if (auto tip = Blocks::GetClearTip()) return tip;
  }
  return moves[Uniform(moves.size())];
}

}  // namespace App
