/*
 * Loads the achievement tables and answers each percentage query by a search from the last row
 * back. The tables live in one static state, empty until LoadData runs; a query before that, or
 * after ResetState, gives 0. The getters differ only in the table and the threshold member they
 * hand to Percent.
 */
#include "data/Achievement.h"

#include <climits>

#include "engine/log/Log.h"
#include "util/JsonParse.h"

namespace Models {
namespace {

Achievement::State& S() {
  static Achievement::State state;
  return state;
}

template <typename Table>
void Fill(std::optional<Table>& table, const char* resource) {
  // A table that already holds a value is kept, so repeated LoadData calls do not read it again
  // until ResetState.
  if (!table) table = JsonParse<Table>::GetDataFromPath(resource);
}

template <typename Table, typename Threshold>
int Percent(const std::optional<Table>& table, int n, Threshold threshold) {
  if (!table) return 0;
  // Walks backwards, which needs the rows in increasing threshold order. With rows 10 -> 20% and
  // 50 -> 60%, a count of 49 gives 20, 50 gives 60 and 9 gives 0.
  for (auto it = table->data.rbegin(); it != table->data.rend(); ++it) {
    if ((*it).*threshold <= n) return it->percent;
  }
  return 0;
}

}  // namespace

namespace AchievementJson {

// A missing "data" is an empty table, not an error, while one bad row refuses the whole list. The
// order of the thresholds is not checked.
std::optional<std::vector<std::array<int, 2>>> ReadRows(const nlohmann::json& j, const char* thresholdName) {
  if (!j.is_object()) return std::nullopt;
  auto data = j.find("data");
  if (data == j.end()) return std::vector<std::array<int, 2>>{};
  if (!data->is_array()) return std::nullopt;
  std::vector<std::array<int, 2>> rows;
  for (const auto& row : *data) {
    if (!row.is_object()) return std::nullopt;
    auto t = row.find(thresholdName);
    auto p = row.find("percent");
    if (t == row.end() || p == row.end() || !t->is_number_integer() || !p->is_number_integer()) return std::nullopt;
    // Read as 64 bits first, so 3000000000 fails the range test instead of being cut to an int.
    auto tv = t->get<std::int64_t>();
    auto pv = p->get<std::int64_t>();
    if (tv < INT_MIN || tv > INT_MAX || pv < 0 || pv > 100) return std::nullopt;
    rows.push_back({static_cast<int>(tv), static_cast<int>(pv)});
  }
  return rows;
}

}  // namespace AchievementJson

Achievement::State& Achievement::GetState() { return S(); }
void Achievement::ResetState() { S() = State{}; }

bool Achievement::LoadData() {
  auto& s = S();
  Fill(s._removeNumberConfig, "data/data_achievement_removeNumber");
  Fill(s._iceNumberConfig, "data/data_achievement_iceNumber");
  Fill(s._dieToLifeConfig, "data/data_achievement_dw");
  Fill(s._comboNumberConfig, "data/data_achievement_comboNumber");
  Fill(s._stepScoreConfig, "data/data_achievement_stepScore");
  Fill(s._skillMovesConfig, "data/data_achievement_skillMoves");
  return true;
}

int Achievement::GetPercentByRemoveNumber(int removeNumber) {
  return Percent(S()._removeNumberConfig, removeNumber, &AchievementRemoveNumberItem::remove_num);
}
int Achievement::GetPercentByIceNumber(int iceNumber) {
  return Percent(S()._iceNumberConfig, iceNumber, &AchievementIceNumberItem::ice_num);
}
int Achievement::GetPercentByComboNumber(int comboNumber) {
  return Percent(S()._comboNumberConfig, comboNumber, &AchievementComboNumberItem::combo_num);
}
int Achievement::GetPercentByStepScore(int stepScore) {
  return Percent(S()._stepScoreConfig, stepScore, &AchievementStepScoreItem::step_score_num);
}
int Achievement::GetPercentBySkillMovesNumber(int skillMovesNumber) {
  return Percent(S()._skillMovesConfig, skillMovesNumber, &AchievementSkillMovesItem::skill_num);
}

}  // namespace Models
