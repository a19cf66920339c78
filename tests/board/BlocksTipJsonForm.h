/*
 * Tries every sideways move of each block that is not a stone, lets the board settle once, clears
 * full rows once and ranks the move by which row cleared. MoveBlock, DownBlocks and ClearBlocks
 * all work on _data, while the free-cell checks read _map, so each change must end in UpdateMap.
 * An object holds one working copy, so it can run only one search at a time.
 */
#pragma once
// The hint search written the plain, slow way: the board goes to JSON text once and every try
// parses it back into a fresh working copy, the map is rebuilt after every change, and all
// three result lists are filled before one is picked. Shared by the equivalence test and the
// benchmark, so the fast search is checked against, and measured beside, this form.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/BlocksTip.h"

namespace BoardTestSupport {

class BlocksTipJsonForm {
 public:
  using Move = std::array<int, 3>;

  std::optional<Move> GetClearTips(const Models::BlocksTip::Board& board) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& r : board) j.push_back(r);
    _oriBlocksData = j.dump();
    SetBlocksData(_oriBlocksData);
    std::vector<Move> other, same, below;
    for (int posIndex = 0; posIndex < 80; ++posIndex) {
      if (!HaveBlock(posIndex) || HaveStone(posIndex)) continue;
      const std::vector<int> record = _data[posIndex];
      const auto [left, right] = GetEdgeIndex(record);
      const int c = posIndex % 8;
      const int r = posIndex / 8;
      const auto tryMove = [&](int d) {
        Move move{d, 0, posIndex};
        MoveBlock(move);
        // A sideways move alone leaves the number of filled cells in each row unchanged, so a try
        // where nothing falls is not checked for clears.
        const bool fell = !DownBlocks().empty();
        std::vector<int> clearHang;
        if (fell && ClearBlocks(clearHang)) {
          for (int h : clearHang) {
            // Rows are compared with the row the block started in, not where it landed. A block at
            // 22 starts in row 2; if its drop fills row 0, the move goes to other, as row 0 is
            // neither 2 nor 1.
            if (h == r - 1) {
              below.push_back(move);
            } else if (h == r) {
              same.push_back(move);
            } else {
              other.push_back(move);
            }
          }
        }
        SetBlocksData(_oriBlocksData);
      };
      for (int d = -1; d >= left - c; --d) tryMove(d);
      for (int d = 1; d <= right - c; ++d) tryMove(d);
    }
    if (!other.empty()) return other.front();
    if (!same.empty()) return same.front();
    if (!below.empty()) return below.front();
    return std::nullopt;
  }

 private:
  void SetBlocksData(const std::string& text) {
    _data = nlohmann::json::parse(text).get<std::vector<std::vector<int>>>();
    UpdateMap();
  }
  void UpdateMap() {
    std::vector<int> map(80, 0);
    for (const auto& r : _data) {
      for (int j = 0; j < r[0]; ++j) map[r[2] + j] = 1;
    }
    _map = map;
  }
  // Cells outside the board count as not empty, so nothing can move there.
  bool IsEmpty(int i) const { return i >= 0 && i < 80 && _map[i] == 0; }
  bool HaveBlock(int i) const { return i >= 0 && i < 80 && _data[i][0] != 0; }
  bool HaveStone(int i) const { return HaveBlock(i) && _data[i][3] == 4; }
  bool HaveIce(int i) const { return i >= 0 && i < 80 && _data[i][4] > 1; }
  // Gives the leftmost and rightmost start columns the block can slide to. With length 2 at column
  // 3 and columns 1, 2, 5 and 6 free, that is 1 and 5, since the block then covers 5 and 6.
  std::pair<int, int> GetEdgeIndex(const std::vector<int>& b) const {
    const int row = b[2] / 8, c = b[2] % 8, n = b[0];
    int left = c;
    while (left > 0 && IsEmpty(row * 8 + left - 1)) --left;
    int right = c;
    for (int col = c + n; col <= 7; ++col) {
      if (!IsEmpty(row * 8 + col)) break;
      right = col - n + 1;
    }
    return {left, right};
  }
  void MoveBlock(const Move& m) {
    if (m[0] != 0) {
      std::vector<int> r = _data[m[2]];
      r[2] += m[0];
      // The record's position changes together with its index, so the two stay equal.
      if (r[2] >= 0 && r[2] < 80) _data[r[2]] = r;
      _data[m[2]] = std::vector<int>(6, 0);
    }
    if (m[1] != 0) {
      std::vector<int> r = _data[m[2]];
      r[2] += m[1] * 8;
      if (r[2] >= 0 && r[2] < 80) _data[r[2]] = r;
      _data[m[2]] = std::vector<int>(6, 0);
    }
    UpdateMap();
  }
  std::vector<std::array<int, 2>> DownBlocks() {
    std::vector<std::array<int, 2>> result;
    // Going upwards lets lower blocks settle first, and MoveBlock refreshes the map, so one pass
    // is enough for a stack to fall together.
    for (int p = 8; p < 80; ++p) {
      if (!HaveBlock(p)) continue;
      const int h = static_cast<int>(static_cast<float>(p) * 0.125f);
      const int n = _data[p][0];
      int fall = 0;
      for (int j = 1; j <= h; ++j) {
        bool free = true;
        for (int k = 0; k < n; ++k) free = free && IsEmpty(p - 8 * j + k);
        // Stopping at the first blocked row keeps a block from passing through another into a gap
        // beneath it.
        if (!free) break;
        fall = j;
      }
      if (fall > 0) {
        result.push_back({-fall, p});
        MoveBlock({0, -fall, p});
      }
    }
    return result;
  }
  bool ClearBlocks(std::vector<int>& clearHang) {
    clearHang.clear();
    for (int i = 0; i < 10; ++i) {
      bool full = true;
      for (int k = 0; k < 8; ++k) full = full && _map[i * 8 + k] != 0;
      if (!full) continue;
      clearHang.push_back(i);
      for (int k = 0; k < 8; ++k) {
        const int p = i * 8 + k;
        if (!HaveBlock(p)) continue;
        // Ice of 2 drops to 1 and the block stays; at 1 or 0 it is removed. The row is reported as
        // cleared in both cases.
        if (HaveIce(p)) {
          _data[p][4] -= 1;
        } else {
          _data[p] = std::vector<int>(6, 0);
        }
      }
    }
    UpdateMap();
    return !clearHang.empty();
  }

  std::string _oriBlocksData;
  std::vector<std::vector<int>> _data;
  std::vector<int> _map;
};

}  // namespace BoardTestSupport
