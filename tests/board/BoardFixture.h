#pragma once
// Builds boards for the rules tests from a compact picture or from a list of records, and
// reads them back the same way; pictures are written in the notation of BoardPicture.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "BoardPicture.h"
#include "board/Constant.h"

namespace BoardFixture {

using Models::BlockData;
using Models::BlockRecord;
using Models::Blocks;

using BoardPicture::FromPicture;
using BoardPicture::Rec;
using BoardPicture::TipBoard;

// An empty board with all 80 entries present, then the records at their Pos.
inline void Install(const std::vector<BlockRecord>& records) {
  Models::BoardData data;
  for (auto& entry : data) entry = Models::NewEmptyBlock();
  for (const BlockRecord& r : records) data[r[+Blocks::Key::Pos]] = Models::NewBlock(r);
  Blocks::SetBlocksData(data);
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
