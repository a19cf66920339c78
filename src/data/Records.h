#pragma once
// The player's records across rounds, for the records page: best score, rounds played,
// highest level, best combo, lines cleared, frozen blocks broken and total play time.
//
// Most of it is already kept: the best score, and the current round's counters in its
// GameStatus ("GAME_STATUS", saved with every turn). What outlives a round is added up here
// when a round's record is replaced by the next round's (FinishRound): the round count
// ("TOTAL_ROUND"), the best combo and the totals of lines, frozen blocks and play time. The page
// shows those totals plus the round in progress, so nothing is counted twice and nothing of a
// round is written apart from its own save points. The highest level is the level of the best
// score (levels follow the score).
//
// Stores from before these totals existed start them at zero; "RECORDS_SINCE" says whether the
// counting began with the store ("start") or later ("update"), so the page can say so.
#include <cstdint>

namespace Manager {

class GameStatus;

struct RecordsSnapshot {
  int bestScore = 0;
  int roundsPlayed = 0;
  int highestLevel = 1;
  int bestCombo = 0;
  std::int64_t linesCleared = 0;
  std::int64_t frozenBroken = 0;
  double playSeconds = 0.0;
  bool countedFromStart = true;  // false: the store is older than the counting
};

class Records {
 public:
  static constexpr const char* BestComboKey = "BEST_COMBO";
  static constexpr const char* LinesKey = "TOTAL_LINES";
  static constexpr const char* FrozenKey = "TOTAL_FROZEN";
  static constexpr const char* PlayTimeKey = "TOTAL_PLAY_TIME";  // seconds, float
  static constexpr const char* SinceKey = "RECORDS_SINCE";      // "start" / "update"

  // At scene start, after the profile is loaded: notes once when the counting began.
  static void InitData();
  // Adds a finished round to the totals (a round with no move made does not count as played).
  static void FinishRound(const GameStatus& round);
  // The totals plus the round in progress (Constant::GameStatusData).
  static RecordsSnapshot Read();
};

}  // namespace Manager
