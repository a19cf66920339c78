// Stones: every few rows, once the score is high enough, a small plain block turns to stone.
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "util/Tools.h"

namespace Models {

// Turns at most one block to stone per call and returns its cell, or nullopt when a condition
// fails or no block fits.
std::optional<std::vector<int>> Blocks::GetStoneBlocks() {
  if (!Constant::StoneSwitch || Player::GetCurScore() < Constant::StoneScoreGenerate || BlockHaveStone() ||
      _state._curStoneHang < Constant::StoneGenerateHang) {
    return std::nullopt;
  }
  std::vector<int> candidates;
  for (int p = 0; p < BoardCells; ++p) {
    // Only a block without special kind or ice and at most two cells long qualifies.
    if (HaveBlock(p) && !HaveSpecial(p) && !HaveIce(p) && (*_state._blocksData[p])[+Key::Length] <= 2) {
      candidates.push_back(p);
    }
  }
  if (candidates.empty()) return std::nullopt;
  const int p = candidates[Other::Tools::GetNumFromRange(0, static_cast<int>(candidates.size()) - 1)];
  (*_state._blocksData[p])[+Key::Special] = SpecialStone;
  // The count restarts only when a stone was made; a call that finds no candidate leaves it, so
  // the next call can try again.
  _state._curStoneHang = 0;
  if (Constant::GameStatusData) Constant::GameStatusData->StoneCountGenerate += 1;
  return std::vector<int>{p};
}

}  // namespace Models
