/*
 * Keeps career totals in the local store and combines them with the round in progress for display.
 * FinishRound folds a round's statistics into the stored totals, and Read adds the current round
 * on top without writing anything. The two must not cover the same round: Read expects statistics
 * that FinishRound has not added yet.
 */
#include "data/Records.h"

#include <algorithm>
#include <climits>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"

namespace Manager {

namespace {

// Stored totals are ints; a counter that somehow reached the top stays there.
int AddSaturating(int total, int more) {
  // Adds in 64 bits so the sum cannot overflow before it is capped, and counts negative input as
  // 0. INT_MAX - 1 plus 5 gives INT_MAX.
  const std::int64_t sum = static_cast<std::int64_t>(std::max(total, 0)) + std::max(more, 0);
  return static_cast<int>(std::min<std::int64_t>(sum, INT_MAX));
}

}  // namespace

// The marker is written once and then kept. It has to run before a new player's first round stores
// anything, or that player would be marked "update".
void Records::InitData() {
  if (ManagerLocalData::HaveData(SinceKey)) return;
  // Anything of an earlier round in the store: the counting starts in the middle of a career.
  const bool played = ManagerLocalData::HaveData("SCORE_BEST") || ManagerLocalData::HaveData("BLOCKS_DATA") ||
                      ManagerLocalData::HaveData("GAME_STATUS") || ManagerLocalData::HaveData("TOTAL_ROUND");
  ManagerLocalData::SetStringData(SinceKey, played ? "update" : "start");
}

// Call it once per round, since each call adds again. A round without a slide does not raise the
// round count, though its other figures still count.
void Records::FinishRound(const GameStatus& round) {
  if (round.SlideNumber > 0) Models::Player::AddTotalRound();
  if (round.HighComboNumber > ManagerLocalData::GetIntData(BestComboKey)) {
    ManagerLocalData::SetIntData(BestComboKey, round.HighComboNumber);
  }
  if (round.RemoveNumber > 0) {
    ManagerLocalData::SetIntData(LinesKey, AddSaturating(ManagerLocalData::GetIntData(LinesKey), round.RemoveNumber));
  }
  if (round.RemoveFrozen > 0) {
    ManagerLocalData::SetIntData(FrozenKey,
                                 AddSaturating(ManagerLocalData::GetIntData(FrozenKey), round.RemoveFrozen));
  }
  if (round.InningTime > 0.0f) {
    ManagerLocalData::SetFloatData(PlayTimeKey, std::max(0.0f, ManagerLocalData::GetFloatData(PlayTimeKey)) +
                                                    round.InningTime);
  }
}

RecordsSnapshot Records::Read() {
  using Models::Player;
  // Stands in when there is no current round, so the sums below need no separate case.
  const GameStatus none;
  const GameStatus& round = Models::Constant::GameStatusData ? *Models::Constant::GameStatusData : none;
  RecordsSnapshot r;
  // The score panel shows the round's score as the best once it passes it; so does the page.
  r.bestScore = std::max(Player::GetBestScore(), Player::GetCurScore());
  // The count in memory stays 0 when InitData found no "SCORE_CUR", so the stored one is consulted
  // too.
  const int finished = std::max(Player::GetTotalRound(), ManagerLocalData::GetIntData("TOTAL_ROUND"));
  // A round in progress counts from its first slide: 12 finished rounds show as 13.
  r.roundsPlayed = AddSaturating(finished, round.SlideNumber > 0 ? 1 : 0);
  r.highestLevel = std::max({1, Models::Blocks::LevelOfScore(r.bestScore), round.CurrentLevel});
  r.bestCombo = std::max({0, ManagerLocalData::GetIntData(BestComboKey), round.HighComboNumber});
  // Widened before adding, so a stored total at INT_MAX still shows the current round's lines on
  // top.
  r.linesCleared = std::int64_t{std::max(0, ManagerLocalData::GetIntData(LinesKey))} + std::max(0, round.RemoveNumber);
  r.frozenBroken = std::int64_t{std::max(0, ManagerLocalData::GetIntData(FrozenKey))} + std::max(0, round.RemoveFrozen);
  r.playSeconds = static_cast<double>(std::max(0.0f, ManagerLocalData::GetFloatData(PlayTimeKey))) +
                  std::max(0.0f, round.InningTime);
  r.countedFromStart = ManagerLocalData::GetStringData(SinceKey) != "update";
  return r;
}

}  // namespace Manager
