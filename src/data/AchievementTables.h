#pragma once
// The achievement tables: each a container whose `data` holds rows of a threshold and the
// percentage reached from it upwards, in increasing threshold order. Read from the data
// resources under assets/data/; a row that is not an object with two ints in range is
// refused, and with it the table (JsonParse then yields an empty one).
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <vector>

namespace Models {

namespace AchievementJson {
// Rows of {threshold member, "percent"} with percent 0..100; nullopt on any bad row.
std::optional<std::vector<std::array<int, 2>>> ReadRows(const nlohmann::json& j, const char* thresholdName);
}  // namespace AchievementJson

#define SLIDESTACK_ACHIEVEMENT_TABLE(Container, Item, threshold)                                \
  struct Item {                                                                                 \
    int threshold = 0;                                                                          \
    int percent = 0;                                                                            \
  };                                                                                            \
  struct Container {                                                                            \
    std::vector<Item> data;                                                                     \
    static constexpr const char* ThresholdName = #threshold;                                    \
    static std::optional<Container> FromJson(const nlohmann::json& j) {                         \
      auto rows = AchievementJson::ReadRows(j, ThresholdName);                                  \
      if (!rows) return std::nullopt;                                                           \
      Container c;                                                                              \
      for (const auto& r : *rows) c.data.push_back(Item{r[0], r[1]});                           \
      return c;                                                                                 \
    }                                                                                           \
  };

SLIDESTACK_ACHIEVEMENT_TABLE(AchievementRemoveNumber, AchievementRemoveNumberItem, remove_num)
SLIDESTACK_ACHIEVEMENT_TABLE(AchievementIceNumber, AchievementIceNumberItem, ice_num)
SLIDESTACK_ACHIEVEMENT_TABLE(AchievementComboNumber, AchievementComboNumberItem, combo_num)
SLIDESTACK_ACHIEVEMENT_TABLE(AchievementStepScore, AchievementStepScoreItem, step_score_num)
SLIDESTACK_ACHIEVEMENT_TABLE(AchievementSkillMoves, AchievementSkillMovesItem, skill_num)
#undef SLIDESTACK_ACHIEVEMENT_TABLE

// The die-to-life table has no rows; it is only loaded.
struct AchievementDW {
  static std::optional<AchievementDW> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    return AchievementDW{};
  }
};

}  // namespace Models
