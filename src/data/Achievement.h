#pragma once
// The percentages of the game-over achievement boards: for a round's count of a statistic,
// the percent of the last table row whose threshold is at most the count (0 when none).
#include <optional>
#include <string_view>

#include "data/AchievementTables.h"

namespace Models {

// The titles of the achievements the tips of a round announce (they also head three of the
// game-over boards); the tips' texts table has an entry for each.
namespace AchievementTitle {
inline constexpr std::string_view ComboTimes = "COMBO TIMES";
inline constexpr std::string_view KeepScoring = "KEEP SCORING";
inline constexpr std::string_view SkillfulMoves = "SKILLFUL MOVES";
}  // namespace AchievementTitle

class Achievement {
 public:
  struct State {
    std::optional<AchievementRemoveNumber> _removeNumberConfig;
    std::optional<AchievementIceNumber> _iceNumberConfig;
    std::optional<AchievementDW> _dieToLifeConfig;
    std::optional<AchievementComboNumber> _comboNumberConfig;
    std::optional<AchievementStepScore> _stepScoreConfig;
    std::optional<AchievementSkillMoves> _skillMovesConfig;
  };

  static State& GetState();
  static void ResetState();

  // Fills every table still missing from its data resource; tables stay for the run.
  static bool LoadData();

  static int GetPercentByRemoveNumber(int removeNumber);
  static int GetPercentByIceNumber(int iceNumber);
  static int GetPercentByComboNumber(int comboNumber);
  static int GetPercentByStepScore(int stepScore);
  static int GetPercentBySkillMovesNumber(int skillMovesNumber);
};

}  // namespace Models
