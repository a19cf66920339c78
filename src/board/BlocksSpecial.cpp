// Rainbow, bronze, gold and stone blocks: the edge blocks around a special block, the gold
// effect draw, gold turned common, stones made from small plain blocks, and the switches
// applied to a restored board.
#include <cmath>
#include <sstream>

#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "engine/log/Log.h"
#include "util/Tools.h"

namespace Models {

namespace {

// "a:b:c" into exactly `count` non-negative integers.
std::optional<std::vector<int>> ParseWeights(const std::string& text, char separator, std::size_t count) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) {
    try {
      std::size_t used = 0;
      // stoi stops at the first character it can't use, so comparing used with the part's size
      // rejects text such as "1x". Empty parts and numbers too large for an int throw and end in
      // nullopt as well.
      const int v = std::stoi(part, &used);
      if (used != part.size() || v < 0) return std::nullopt;
      values.push_back(v);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // getline yields no part after a trailing separator: "1:0:" gives two values and fails for a
  // count of 3, while "1:0:0:" gives three and passes.
  if (values.size() != count) return std::nullopt;
  return values;
}

}  // namespace

// Returns the start cells of the blocks touching the special from the row above (+BoardLie) and
// the row below (-BoardLie). Blocks are found by their start cell, so for Pos 10 and Length 2 the
// loop finds those starting over or under cells 10 and 11. A block that starts further left and
// reaches in is found by startLeftOf.
std::vector<int> Blocks::GetSpecialEdgeBlocks(const BlockRecord& specialData) {
  const int p = specialData[+Key::Pos];
  const int n = specialData[+Key::Length];
  std::vector<int> edges;
  for (int i = p; i < p + n; ++i) {
    if (!IsEmpty(i + BoardLie) && HaveBlock(i + BoardLie)) edges.push_back(i + BoardLie);
    if (!IsEmpty(i - BoardLie) && HaveBlock(i - BoardLie)) edges.push_back(i - BoardLie);
  }
  // A block that reaches over (or under) the first cell from the left starts further left.
  auto startLeftOf = [&edges](int covered, int from) {
    // A block starting on the covered cell was already added by the loop, so it is skipped here
    // and no block is listed twice.
    if (covered < 0 || covered >= BoardCells || IsEmpty(covered) || HaveBlock(covered)) return;
    for (int q = from; q >= 0; --q) {
      if (!IsEmpty(q) && HaveBlock(q)) {
        edges.push_back(q);
        return;
      }
    }
  };
  startLeftOf(p + BoardLie, p + BoardLie - 1);
  startLeftOf(p - BoardLie, p - BoardLie - 1);
  return edges;
}

// Hits each neighbour once: a block with ice loses one layer and stays, another is removed. The
// returned list holds both kinds, so a listed cell may still have its block.
std::vector<int> Blocks::ClearSpecialEdgeBlocks(const BlockRecord& specialData) {
  std::vector<int> edges = GetSpecialEdgeBlocks(specialData);
  for (int e : edges) {
    if (!HaveBlock(e)) continue;
    if (HaveIce(e)) {
      (*_state._blocksData[e])[+Key::Ice] -= 1;
    } else {
      ClearBlockDataByIndex(e);
    }
  }
  // One map update after the loop is enough, because the list of edges was complete before the
  // first block was removed.
  if (!edges.empty()) UpdateMap();
  return edges;
}

// Cuts each neighbour in two and returns the cells of the blocks that were cut. Gold, bronze and
// single-cell blocks stay whole and are not returned.
std::vector<int> Blocks::SplitSpecialEdgeBlocks(const BlockRecord& specialData, std::vector<BlockData>& newBlocks,
                                                std::vector<std::array<int, 2>>& edgeToNew) {
  newBlocks.clear();
  edgeToNew.clear();
  std::vector<int> result;
  for (int e : GetSpecialEdgeBlocks(specialData)) {
    if (!HaveBlock(e)) continue;
    const BlockRecord old = *_state._blocksData[e];
    const int special = old[+Key::Special];
    const int length = old[+Key::Length];
    if (special == SpecialGold || special == SpecialBronze || length < 2) continue;
    // Length 2 becomes 1+1, length 3 becomes 1+2 or 2+1 by an even draw, length 4 becomes 2+2 and
    // length 5 becomes 2+3.
    int first = 1;
    if (length == 3) {
      first = Other::Tools::GetNumFromRange(1, 10) <= 5 ? 1 : 2;
    } else if (length >= 4) {
      first = 2;
    }
    const int pos = old[+Key::Pos];
    auto piece = [&old](int len, int at) {
      // Starting from the whole old record gives both pieces its special kind and ice; just Length
      // and Pos differ.
      BlockRecord r = old;
      r[+Key::Length] = len;
      r[+Key::Pos] = at;
      return NewBlock(r);
    };
    BlockData a = piece(first, pos);
    BlockData b = piece(length - first, pos + first);
    result.push_back(e);
    // The old block must go before the pieces are set: the left piece takes the same cell and
    // would be erased by a later clear.
    ClearBlockDataByIndex(e);
    SetBlockDataByIndex(pos, a);
    SetBlockDataByIndex(pos + first, b);
    newBlocks.push_back(a);
    newBlocks.push_back(b);
    // The left piece keeps the old cell, so the pair links that cell to the start of the right
    // piece.
    edgeToNew.push_back({e, pos + first});
  }
  if (!result.empty() || !newBlocks.empty()) UpdateMap();
  return result;
}

int Blocks::GetSpecialGoldEffType() {
  if (_state._blocksTest) return _state._blocksTest->GetSpecialGoldEffType();
  // The bounds are worked out on the first draw and then kept in the state, so a later change of
  // the weight text has no effect while they are set.
  if (!_state._specialGoldEffRandomRate) {
    auto weights = ParseWeights(Constant::SpecialGoldEffWeight, ':', 3);
    int sum = weights ? (*weights)[0] + (*weights)[1] + (*weights)[2] : 0;
    if (sum <= 0) {
      // Without a usable weight every gold block would draw nothing; fall back to the colour clear.
      Engine::Log::Warn("Blocks.GetSpecialGoldEffType: bad gold effect weights \"{}\", using 1:0:0",
                        Constant::SpecialGoldEffWeight);
      weights = std::vector<int>{1, 0, 0};
      sum = 1;
    }
    const float s = static_cast<float>(sum);
    const auto& w = *weights;
    // Cumulative upper bounds: "1:1:2" gives 25, 50 and 100, so a draw of 1..25 picks 0, 26..50
    // picks 1 and the rest pick 2. A kind of weight 0 shares the bound before it and is not
    // picked. The fixed 100 leaves no draw without a match.
    _state._specialGoldEffRandomRate = std::array<int, 3>{
        static_cast<int>(std::ceil(static_cast<float>(w[0]) / s * 100.0f)),
        static_cast<int>(std::ceil(static_cast<float>(w[0] + w[1]) / s * 100.0f)), 100};
  }
  const int n = Other::Tools::GetNumFromRange(1, 100);
  const auto& rates = *_state._specialGoldEffRandomRate;
  for (int i = 0; i < 3; ++i) {
    if (rates[i] >= n) return i;
  }
  return 0;
}

// Changes just the gold block with the lowest cell index and returns that cell, or -1 when the
// board has none. Length and position stay, so the map needs no update.
int Blocks::ChangeGoldToCommon() {
  for (int p = 0; p < BoardCells; ++p) {
    if (HaveBlock(p) && (*_state._blocksData[p])[+Key::Special] == SpecialGold) {
      (*_state._blocksData[p])[+Key::Special] = SpecialNone;
      return p;
    }
  }
  return -1;
}

bool Blocks::BlockHaveStone() {
  int count = 0;
  for (int p = 0; p < BoardCells; ++p) {
    if (HaveBlock(p) && (*_state._blocksData[p])[+Key::Special] == SpecialStone) ++count;
  }
  // Below the limit on the board, the answer comes from the ready group, which is asked with the
  // full limit and not with what remains of it.
  if (count < Constant::StoneMaxCount) return ReadyGroupHaveBlockSpecialType(SpecialStone, Constant::StoneMaxCount);
  return true;
}

BoardData& Blocks::CheckSpecialBlockSwitch() {
  for (BlockData& r : _state._blocksData) {
    if (r) CheckSpecialBlockSwitch(*r);
  }
  return _state._blocksData;
}

// Turns a special whose switch is off into a plain block in place, keeping its length and
// position. Ice is judged separately, so a block can lose its special kind and keep its ice.
void Blocks::CheckSpecialBlockSwitch(BlockRecord& r) {
  int& special = r[+Key::Special];
  if ((special == SpecialRainbow && !Constant::SpecialRainbowSwitch) ||
      (special == SpecialBronze && !Constant::SpecialBronzeSwitch) ||
      (special == SpecialGold && !Constant::SpecialGoldSwitch) || (special == SpecialStone && !Constant::StoneSwitch)) {
    special = SpecialNone;
  }
  if (r[+Key::Ice] > IceNone && !Constant::IceBlockSwitch) r[+Key::Ice] = IceNone;
}

}  // namespace Models
