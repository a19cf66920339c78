// Prop transforms and the board-wide gold effects: blocks replaced by shorter pieces over the
// same cells, or every plain block of one colour removed.
#include <sstream>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/log/Log.h"
#include "util/Tools.h"

namespace Models {

namespace {

// Colour, special type and ice carry over from the old block because only length and position are
// replaced in the copy.
BlockData Piece(const BlockRecord& from, int length, int pos) {
  BlockRecord r = from;
  r[+Blocks::Key::Length] = length;
  r[+Blocks::Key::Pos] = pos;
  return NewBlock(r);
}

// The two weights "a:b" of the B43221 prop; the built-in 2:1 when the text is not two numbers.
std::array<int, 2> B43221Weights() {
  std::stringstream in(Constant::B43221BlockPro);
  std::string a, b, rest;
  if (std::getline(in, a, ':') && std::getline(in, b, ':') && !std::getline(in, rest, ':')) {
    try {
      std::size_t usedA = 0, usedB = 0;
      const int va = std::stoi(a, &usedA);
      const int vb = std::stoi(b, &usedB);
      // Both texts must be consumed completely, so "2x:1" is refused. Empty or oversized numbers
      // make stoi throw and reach the same default.
      if (usedA == a.size() && usedB == b.size()) return {va, vb};
    } catch (const std::exception&) {
    }
  }
  Engine::Log::Warn("Blocks.ChangeB43221: bad piece weights \"{}\", using 2:1", Constant::B43221BlockPro);
  return {2, 1};
}

// b / a > twos / ones, as the float comparison would answer it: a division by zero gives
// infinity or no number, and a comparison with no number is false.
bool PreferTwoTwos(int a, int b, int twos, int ones) {
  if (ones == 0) return false;  // twos / 0 is +inf or NaN: never exceeded
  const float right = static_cast<float>(twos) / static_cast<float>(ones);
  if (a == 0) return b > 0;  // +inf beats any finite ratio
  // With weights 2:1, four ones and one two, 0.5 exceeds 0.25 and another pair of twos is chosen.
  // With three twos, 0.5 does not exceed 0.75, and the mixed split follows.
  return static_cast<float>(b) / static_cast<float>(a) > right;
}

}  // namespace

// Searches from the highest position down and prefers a long block with an empty cell beneath it.
// The bottom row is left out, as it has no row below to look at. The result is -1 if no long block
// exists above it.
int Blocks::GetB421Block() {
  for (int p = BoardCells - 1; p >= BoardLie; --p) {
    if (!HaveBlock(p) || (*_state._blocksData[p])[+Key::Length] < 4) continue;
    for (int i = 0; i < 4; ++i) {
      if (IsEmpty(p - BoardLie + i)) return p;
    }
  }
  // No long block hangs over a gap, so the highest one of sufficient length is taken instead.
  for (int p = BoardCells - 1; p >= BoardLie; --p) {
    if (HaveBlock(p) && (*_state._blocksData[p])[+Key::Length] > 3) return p;
  }
  return -1;
}

std::optional<std::array<BlockData, 4>> Blocks::ChangeB421(int posIndex) {
  if (!HaveBlock(posIndex)) return std::nullopt;
  const BlockRecord old = *_state._blocksData[posIndex];
  if (old[+Key::Length] != 4) {
    // Four single cells from a shorter block would cover cells it never had.
    Engine::Log::Error("Blocks.ChangeB421: the block at {} has length {}, not 4", posIndex, old[+Key::Length]);
    return std::nullopt;
  }
  std::array<BlockData, 4> pieces;
  for (int i = 0; i < 4; ++i) pieces[i] = Piece(old, 1, posIndex + i);
  // The old block has to go first: the first piece takes the same position, and clearing
  // afterwards would remove it.
  ClearBlockDataByIndex(posIndex);
  for (const BlockData& piece : pieces) SetBlockDataByIndex((*piece)[+Key::Pos], piece);
  return pieces;
}

// Splits blocks of length 3 and more across the board. delBlocks marks the old starting positions,
// newBlocks holds each piece at its own position, and shorter blocks appear in neither.
void Blocks::ChangeB43221(std::array<bool, BoardCells>& delBlocks, BoardData& newBlocks) {
  delBlocks.fill(false);
  newBlocks.fill(nullptr);
  const auto [a, b] = B43221Weights();
  std::vector<BlockData> ones;
  std::vector<BlockData> twos;
  for (int p = 0; p < BoardCells; ++p) {
    if (!HaveBlock(p)) continue;
    const BlockRecord old = *_state._blocksData[p];
    const int length = old[+Key::Length];
    std::vector<int> pattern;
    if (length >= 4) {
      // The decision uses the pieces made so far, so earlier splits influence later ones. While
      // there are no ones yet, the answer is false and a mixed split supplies two.
      if (PreferTwoTwos(a, b, static_cast<int>(twos.size()), static_cast<int>(ones.size()))) {
        pattern = {2, 2};
      } else {
        const int k = Other::Tools::GetNumFromRange(1, 3);
        pattern = k == 1 ? std::vector<int>{2, 1, 1} : k == 2 ? std::vector<int>{1, 2, 1} : std::vector<int>{1, 1, 2};
      }
    } else if (length == 3) {
      pattern = Other::Tools::GetNumFromRange(1, 2) == 1 ? std::vector<int>{1, 2} : std::vector<int>{2, 1};
    } else {
      continue;
    }
    delBlocks[p] = true;
    int at = p;
    for (int len : pattern) {
      (len == 1 ? ones : twos).push_back(Piece(old, len, at));
      at += len;
    }
    // Clearing happens during the scan but the pieces are placed after it, so the loop meets only
    // blocks that were there at the start.
    ClearBlockDataByIndex(p);
  }
  for (const auto* list : {&ones, &twos}) {
    for (const BlockData& piece : *list) {
      const int pos = (*piece)[+Key::Pos];
      SetBlockDataByIndex(pos, piece);
      if (pos >= 0 && pos < BoardCells) newBlocks[pos] = piece;
    }
  }
}

// clearBlocks and edgeToNew run in parallel: entry i of the second lists the cells that replaced
// the block at entry i of the first. Blocks with a special type are left whole.
void Blocks::SplitB421(std::vector<int>& clearBlocks, std::vector<BlockData>& newBlocks,
                       std::vector<std::vector<int>>& edgeToNew) {
  clearBlocks.clear();
  newBlocks.clear();
  edgeToNew.clear();
  std::vector<int> fours;
  std::vector<int> threes;
  for (int p = 0; p < BoardCells; ++p) {
    if (!HaveBlock(p) || HaveSpecial(p)) continue;
    const int length = (*_state._blocksData[p])[+Key::Length];
    if (length == 4) fours.push_back(p);
    if (length == 3) threes.push_back(p);
  }
  // Blocks of length 3 are split only when there are none of length 4.
  std::vector<int> targets = fours.empty() ? threes : fours;
  // Under a test both lengths are split, the fours first.
  if (_state._blocksTest && !fours.empty()) {
    targets = fours;
    targets.insert(targets.end(), threes.begin(), threes.end());
  }
  for (int s : targets) {
    // This must be a copy, since the pieces are still built from it after the board entry is
    // cleared.
    const BlockRecord old = *_state._blocksData[s];
    ClearBlockDataByIndex(s);
    clearBlocks.push_back(s);
    std::vector<int> cells;
    for (int i = 0; i < old[+Key::Length]; ++i) {
      BlockData piece = Piece(old, 1, s + i);
      newBlocks.push_back(piece);
      SetBlockDataByIndex(s + i, piece);
      cells.push_back(s + i);
    }
    edgeToNew.push_back(std::move(cells));
  }
}

// Picks the colour with the most blocks, not the most cells, and returns their positions, or no
// value when no plain block is found.
std::optional<std::vector<int>> Blocks::ClearColorBlocks() {
  std::array<std::vector<int>, 5> groups;
  for (int p = 0; p < BoardCells; ++p) {
    if (!HaveBlock(p) || HaveSpecial(p)) continue;
    const int color = (*_state._blocksData[p])[+Key::Color];
    if (color >= 1 && color <= 5) groups[color - 1].push_back(p);
  }
  const std::vector<int>* chosen = nullptr;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    if (!chosen || group.size() > chosen->size() ||
        (group.size() == chosen->size() && Other::Tools::GetNumFromRange(0, 1) == 1)) {
      chosen = &group;
    }
  }
  if (!chosen) return std::nullopt;
  for (int p : *chosen) {
    // Ice takes the hit: the block loses one layer and stays, though its position is still in the
    // returned list.
    if (HaveIce(p)) {
      (*_state._blocksData[p])[+Key::Ice] -= 1;
    } else {
      ClearBlockDataByIndex(p);
    }
  }
  // The map is refreshed once, after the whole group has been handled.
  UpdateMap();
  return *chosen;
}

}  // namespace Models
