// Ice: every few settled turns, freeze blocks near the top of the stack, by the level row
// that the current score has reached.
#include <algorithm>

#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "util/Tools.h"

namespace Models {

// Turns the three weights into rising limits for one draw. Weights 1, 1 and 2 give 25, 50 and 100;
// the last limit is fixed at 100 so rounding cannot leave a hole at the top.
void Blocks::SetIceRandomRate(const LevelItem& levelData) {
  auto& rates = _state._iceRandomRate;
  if (!rates) rates.emplace();
  // An unset first entry causes all three to be filled, so the writes at the end have values to
  // write into.
  if (!(*rates)[0]) {
    for (auto& row : *rates) row = std::array<int, 2>{1, 0};
  }
  const float sum = static_cast<float>(levelData.ice_1 + levelData.ice_2 + levelData.ice_3);
  // Levels without ice have all weights 0; their max_ice_num of 0 freezes nothing anyway.
  int p1 = 0;
  int p2 = 0;
  if (sum > 0.0f) {
    p1 = Other::Tools::ChinaRound(static_cast<float>(levelData.ice_1) / sum * 100.0f);
    p2 = Other::Tools::ChinaRound(static_cast<float>(levelData.ice_1 + levelData.ice_2) / sum * 100.0f);
  }
  (*(*rates)[0])[1] = p1;
  (*(*rates)[1])[1] = p2;
  (*(*rates)[2])[1] = 100;
}

int Blocks::GetCurIceCount() {
  int count = 0;
  for (int p = 0; p < BoardCells; ++p) {
    if (HaveIce(p)) ++count;
  }
  return count;
}

std::optional<std::vector<int>> Blocks::GetIceBlocks() {
  if (_state._blocksTest) {
    const int moves = Constant::GameStatusData ? Constant::GameStatusData->SlideNumber : 0;
    std::vector<int> cells = _state._blocksTest->GetIceBlocks(moves);
    for (int p : cells) {
      // Cells without a block are not frozen, yet they remain in the returned list.
      if (HaveBlock(p)) (*_state._blocksData[p])[+Key::Ice] = IceFrozen;
    }
    return cells;
  }
  if (!Constant::IceBlockSwitch) return std::nullopt;
  if (!_state._levelData) return std::nullopt;

  const int score = Player::GetCurScore();
  const LevelItem* row = nullptr;
  const auto& levels = _state._levelData->data;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    // Searching from the end finds the highest level reached, provided score_ice rises from row to
    // row.
    if (it->score_ice <= score) {
      row = &*it;
      break;
    }
  }
  if (!row) return std::nullopt;
  SetIceRandomRate(*row);
  if (!_state._iceRandomRate || !(*_state._iceRandomRate)[0]) return std::nullopt;

  _state._iceStep += 1;
  // With a delta_step of 3, two calls return here and the third goes on. The counter is reset only
  // after picking, so a turn that freezes nothing is followed by another try on the next one.
  if (_state._iceStep < row->delta_step) return std::nullopt;

  const int current = GetCurIceCount();
  const int draw = Other::Tools::GetNumFromRange(0, 100);
  int wanted = 0;
  for (const auto& rate : *_state._iceRandomRate) {
    if (!rate || (*rate)[1] < draw) continue;
    // The cap limits the addition: with a maximum of 5, 4 frozen and 3 to add, wanted is 1. At or
    // above the maximum it is 0 or less, and nothing is frozen.
    wanted = std::min(row->max_ice_num, current + (*rate)[0]) - current;
    if (wanted > 0) break;
  }
  if (wanted <= 0) return std::nullopt;

  std::vector<int> candidates;
  const int height = GetHangNum();
  // Scans the top hang_num rows downwards; height 5 and hang_num 2 give rows 4 and 3. The test
  // against 0 covers stacks lower than that.
  for (int hang = height - 1; hang >= height - row->hang_num && hang >= 0; --hang) {
    for (int col = 0; col < BoardLie; ++col) {
      const int p = hang * BoardLie + col;
      if (HaveBlock(p) && !HaveSpecial(p) && !HaveIce(p)) candidates.push_back(p);
    }
  }
  std::vector<int> picked;
  while (static_cast<int>(picked.size()) < wanted && !candidates.empty()) {
    const int i = Other::Tools::GetNumFromRange(0, static_cast<int>(candidates.size()) - 1);
    picked.push_back(candidates[i]);
    // Removing the choice prevents the same block from being picked twice.
    candidates.erase(candidates.begin() + i);
  }
  for (int p : picked) (*_state._blocksData[p])[+Key::Ice] = IceFrozen;
  _state._iceStep = 0;
  return picked;
}

}  // namespace Models
