#pragma once
// The one board notation of the tests (and of the benchmarks that reuse their boards).
//
// A picture lists rows from the top down; the last string is row 0, fewer than ten strings
// fill the bottom rows, a row has at most 8 cells. '.' is a free cell; a run of one character
// is one block (at most 4 cells). A lowercase letter is a plain block whose letter picks the
// colour: a/f/k.. blue, b/g/l.. green, c/h.. pink, d/i.. red, e/j.. yellow; the same letter in
// uppercase is that block frozen. '&' is a rainbow, '%' bronze, '$' gold, '#' a stone. Two
// touching blocks need different characters. A picture that breaks these rules throws
// std::invalid_argument.
//
//   FromPicture({"..aa....", "bbbb$$$$"})   // records at their Pos
//   TipBoard({...})                         // the hint solver's plain board
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "board/BlocksTip.h"

namespace BoardPicture {

using Models::BlockRecord;
using Models::Blocks;

inline BlockRecord Rec(int length, int pos, int color = 1, int special = 0, int ice = 0, int prop = 0) {
  return BlockRecord{length, color, pos, special, ice, prop};
}

// One cell character as a block: colour, special type and ice.
inline BlockRecord CellKind(char c) {
  switch (c) {
    case '&': return Rec(0, 0, 4, Blocks::SpecialRainbow);
    case '%': return Rec(0, 0, 3, Blocks::SpecialBronze);
    case '$': return Rec(0, 0, 2, Blocks::SpecialGold);
    case '#': return Rec(0, 0, 1, Blocks::SpecialStone);
    default: break;
  }
  if (c >= 'a' && c <= 'z') return Rec(0, 0, (c - 'a') % 5 + 1);
  if (c >= 'A' && c <= 'Z') return Rec(0, 0, (c - 'A') % 5 + 1, Blocks::SpecialNone, Blocks::IceFrozen);
  throw std::invalid_argument(std::string("'") + c + "' is no block in a board picture");
}

inline std::vector<BlockRecord> FromPicture(const std::vector<std::string>& picture) {
  std::vector<BlockRecord> records;
  const int rows = static_cast<int>(picture.size());
  if (rows > Models::BoardHang) throw std::invalid_argument("a board has 10 rows");
  for (int i = 0; i < rows; ++i) {
    const int row = rows - 1 - i;
    const std::string& line = picture[i];
    if (line.size() > static_cast<std::size_t>(Models::BoardLie)) throw std::invalid_argument("a row has 8 cells: " + line);
    for (int col = 0; col < static_cast<int>(line.size());) {
      const char c = line[col];
      if (c == '.') {
        ++col;
        continue;
      }
      int end = col;
      while (end < static_cast<int>(line.size()) && line[end] == c) ++end;
      if (end - col > Blocks::MaxLength) throw std::invalid_argument("a block is at most 4 cells: " + line);
      BlockRecord r = CellKind(c);
      r[+Blocks::Key::Length] = end - col;
      r[+Blocks::Key::Pos] = row * Models::BoardLie + col;
      records.push_back(r);
      col = end;
    }
  }
  return records;
}

// The picture as the hint solver's plain board (empty records where there is no block).
inline Models::BlocksTip::Board TipBoard(const std::vector<std::string>& picture) {
  Models::BlocksTip::Board board{};
  for (const BlockRecord& r : FromPicture(picture)) board[static_cast<std::size_t>(r[+Blocks::Key::Pos])] = r;
  return board;
}

}  // namespace BoardPicture
