#pragma once
// Builds boards for the rules tests from a compact picture or from a list of records, and
// reads them back the same way.
//
// A picture lists rows from the top down; the last string is row 0, fewer than ten strings
// fill the bottom rows. '.' is a free cell; a run of one letter is one block. The letter
// picks the colour: a/f/k.. blue, b/g/l.. green, c/h.. pink, d/i.. red, e/j.. yellow.
// Two touching blocks need different letters. Special types and ice are set afterwards
// with Special()/Freeze(), or use Install() with records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "board/Constant.h"

namespace BoardFixture {

using Models::BlockData;
using Models::BlockRecord;
using Models::Blocks;

inline BlockRecord Rec(int length, int pos, int color = 1, int special = 0, int ice = 0, int prop = 0) {
  return BlockRecord{length, color, pos, special, ice, prop};
}

// An empty board with all 80 entries present, then the records at their Pos.
inline void Install(const std::vector<BlockRecord>& records) {
  Models::BoardData data;
  for (auto& entry : data) entry = Models::NewEmptyBlock();
  for (const BlockRecord& r : records) data[r[+Blocks::Key::Pos]] = Models::NewBlock(r);
  Blocks::SetBlocksData(data);
}

inline std::vector<BlockRecord> FromPicture(const std::vector<std::string>& picture) {
  std::vector<BlockRecord> records;
  const int rows = static_cast<int>(picture.size());
  for (int i = 0; i < rows; ++i) {
    const int row = rows - 1 - i;
    const std::string& line = picture[i];
    for (int col = 0; col < static_cast<int>(line.size());) {
      const char c = line[col];
      if (c == '.') {
        ++col;
        continue;
      }
      int end = col;
      while (end < static_cast<int>(line.size()) && line[end] == c) ++end;
      const int color = (c - 'a') % 5 + 1;
      records.push_back(Rec(end - col, row * Models::BoardLie + col, color));
      col = end;
    }
  }
  return records;
}

inline void InstallPicture(const std::vector<std::string>& picture) { Install(FromPicture(picture)); }

inline void Special(int pos, int special) { (*Blocks::GetBlocksData()[pos])[+Blocks::Key::Special] = special; }
inline void Freeze(int pos, int ice = Blocks::IceFrozen) { (*Blocks::GetBlocksData()[pos])[+Blocks::Key::Ice] = ice; }

// The current board as a picture of block lengths ("22.333.."), top row first, down to the
// highest used row (at least `minRows` rows). A cell shows the length of the block that covers it.
inline std::vector<std::string> Lengths(int minRows = 1) {
  const int rows = std::max(Blocks::GetHangNum(), minRows);
  std::vector<std::string> out;
  for (int row = rows - 1; row >= 0; --row) {
    std::string line(Models::BoardLie, '.');
    for (int col = 0; col < Models::BoardLie; ++col) {
      const int p = row * Models::BoardLie + col;
      if (!Blocks::HaveBlock(p)) continue;
      const int length = (*Blocks::GetBlocksData()[p])[+Blocks::Key::Length];
      for (int j = 0; j < length && col + j < Models::BoardLie; ++j) line[col + j] = static_cast<char>('0' + length);
    }
    out.push_back(line);
  }
  return out;
}

inline const BlockRecord& At(int pos) { return *Blocks::GetBlocksData()[pos]; }
inline int Field(int pos, Blocks::Key key) { return At(pos)[+key]; }

// Every static class of the rules back to first use, then an empty board.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Blocks::ResetState();
    Models::Constant::ResetState();
    Blocks::ResetData();
  }
  void TearDown() override {
    Blocks::ResetState();
    Models::Constant::ResetState();
  }
};

}  // namespace BoardFixture
