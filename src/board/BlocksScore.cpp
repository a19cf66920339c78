// Scoring and levels: unit score by current score, special multipliers, level thresholds,
// and the saturating arithmetic the turn flow adds points with.
#include <climits>
#include <cstdint>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/log/Log.h"

namespace Models {

namespace {

constexpr std::int64_t ScoreMax = INT_MAX;

// Results are held between 0 and INT_MAX, so a negative sum becomes 0.
int Saturate(std::int64_t v) { return v > ScoreMax ? INT_MAX : v < 0 ? 0 : static_cast<int>(v); }

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  if (a <= 0 || b <= 0) return 0;
  // Dividing first tests for overflow without causing it. The result never exceeds ScoreMax, so it
  // can be fed into another product.
  return a > ScoreMax / b ? ScoreMax : a * b;
}

}  // namespace

int Blocks::GetUnitBlockScoreByCurScore(int score) {
  if (!_state._unitScore || _state._unitScore->data.empty()) {
    Engine::Log::Error("Blocks.GetUnitBlockScoreByCurScore: the unit score table is not built");
    // A unit of 1 keeps points above zero when the table is absent.
    return 1;
  }
  const auto& rows = _state._unitScore->data;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->score_min <= score) return it->score_unit;
  }
  return rows.front().score_unit;
}

int Blocks::GetSpecialScoreTimesBySpecialType(int specialType) {
  // Stone has a configurable factor; every other type doubles.
  return specialType == SpecialStone ? Constant::StoneScoreTimes : 2;
}

// Stores the level it finds, unlike LevelOfScore. A score below all thresholds leaves CurLevel
// unchanged.
int Blocks::UpdateLevelByScore(int score) {
  if (!_state._levelData) return _state.CurLevel;
  const auto& rows = _state._levelData->data;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->score <= score) {
      _state.CurLevel = it->level;
      break;
    }
  }
  return _state.CurLevel;
}

int Blocks::LevelOfScore(int score) {
  if (!_state._levelData) return 1;
  const auto& rows = _state._levelData->data;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->score <= score) return it->level;
  }
  return 1;
}

// An unknown level and a missing table both give 0.
int Blocks::GetLevelScoreByLevel(int lvl) {
  if (!_state._levelData) return 0;
  for (const LevelItem& row : _state._levelData->data) {
    if (row.level == lvl) return row.score;
  }
  return 0;
}

int Blocks::GetCurLevelScore() { return GetLevelScoreByLevel(_state.CurLevel); }

int Blocks::GetNextLevelScore() {
  if (!_state._levelData || _state._levelData->data.empty()) return 0;
  for (const LevelItem& row : _state._levelData->data) {
    // Relies on levels being numbered without gaps, since it looks for exactly CurLevel + 1.
    if (row.level == _state.CurLevel + 1) return row.score;
  }
  // Past the last level the bar stays full.
  return _state._levelData->data.back().score;
}

// The product is capped before the doublings and again after them. A factor of zero or less makes
// the result 0.
int Blocks::ClearPoints(int length, int unitScore, int specialTimes, int doublings) {
  const std::int64_t base = SaturatingProduct(SaturatingProduct(length, unitScore), specialTimes);
  return DoubleScore(Saturate(base), doublings);
}

int Blocks::DoubleScore(int score, int doublings) {
  // Without doublings, or without a positive score, the input comes back as it is.
  if (score <= 0 || doublings <= 0) return score;
  // 2^31 already passes INT_MAX for any positive score.
  if (doublings >= 31) return INT_MAX;
  // At most 30 shifts remain here, so an int widened to 64 bits cannot overflow. A score of 100
  // with 3 doublings gives 800.
  return Saturate(static_cast<std::int64_t>(score) << doublings);
}

// Widening a first makes the addition 64-bit, so the sum is exact before it is capped.
int Blocks::AddScore(int a, int b) { return Saturate(static_cast<std::int64_t>(a) + b); }

}  // namespace Models
