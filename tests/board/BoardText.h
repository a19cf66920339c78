#pragma once
// Boards written as text for the rules tests: one string per row, top row first, the bottom
// row last (rows above the given ones are empty). A run of one character is one block;
// '.' is a free cell, a lowercase letter a plain block, an uppercase letter a frozen one,
// '$' gold, '%' bronze, '&' rainbow, '#' a stone.
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/BlocksTip.h"

namespace BoardTestSupport {

inline Models::BlocksTip::Board BoardFromText(const std::vector<std::string>& rows) {
  Models::BlocksTip::Board board{};
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const std::string& line = rows[i];
    if (line.size() != 8) throw std::invalid_argument("a row has 8 cells: " + line);
    const int row = count - 1 - i;
    for (int col = 0; col < 8;) {
      const char ch = line[col];
      int len = 1;
      while (col + len < 8 && line[col + len] == ch) ++len;
      if (ch != '.') {
        if (len > 4) throw std::invalid_argument("a block is at most 4 cells: " + line);
        int special = 0;
        if (ch == '$') special = 3;
        if (ch == '%') special = 2;
        if (ch == '&') special = 1;
        if (ch == '#') special = 4;
        const int ice = std::isupper(static_cast<unsigned char>(ch)) ? 2 : 0;
        const int color = 1 + static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(ch))) % 5;
        const int pos = row * 8 + col;
        board[pos] = {len, color, pos, special, ice, 0};
      }
      col += len;
    }
  }
  return board;
}

}  // namespace BoardTestSupport
