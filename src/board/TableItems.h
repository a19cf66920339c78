/*
 * Declares plain rows and, for each kind, a container whose one member is the list data. There are
 * no methods, so whoever fills a table also has to see to its order and ranges. Numbers start at
 * 0, so a member that is not filled in reads as zero rather than as garbage.
 */
#pragma once
// Row records of the built-in tuning tables. Field names are also the JSON member names,
// which is why they keep their snake_case spelling.
#include <string>
#include <vector>

namespace Models {

struct LevelItem {
  int level = 0;
  int score = 0;
  std::string level_reward;
  int score_ice = 0;
  int ice_1 = 0;
  int ice_2 = 0;
  int ice_3 = 0;
  int hang_num = 0;
  int delta_step = 0;
  int max_ice_num = 0;
};
struct Level {
  std::vector<LevelItem> data;
};

struct LengthRateItem {
  int id = 0;
  int score_min = 0;
  int rate_1 = 0;
  int rate_2 = 0;
  int rate_3 = 0;
  int rate_4 = 0;
};
struct LengthRate {
  std::vector<LengthRateItem> data;
};

struct HangNumByScoreItem {
  int id = 0;
  int score_min = 0;
  int hangNum = 0;
};
struct HangNumByScore {
  std::vector<HangNumByScoreItem> data;
};

struct UnitScoreItem {
  int id = 0;
  int score_min = 0;
  int score_unit = 0;
};
struct UnitScore {
  std::vector<UnitScoreItem> data;
};

// The five bands lie flat: band k is the four members that end in _k, so for k = 2 the chances are
// rate_die_2 and rate_notDie_2.
struct SPItem {
  int id = 0;
  int bestScore_min = 0;
  int bestScore_max = 0;
  int curScore_min_1 = 0, curScore_max_1 = 0, rate_die_1 = 0, rate_notDie_1 = 0;
  int curScore_min_2 = 0, curScore_max_2 = 0, rate_die_2 = 0, rate_notDie_2 = 0;
  int curScore_min_3 = 0, curScore_max_3 = 0, rate_die_3 = 0, rate_notDie_3 = 0;
  int curScore_min_4 = 0, curScore_max_4 = 0, rate_die_4 = 0, rate_notDie_4 = 0;
  int curScore_min_5 = 0, curScore_max_5 = 0, rate_die_5 = 0, rate_notDie_5 = 0;
};
struct SP {
  std::vector<SPItem> data;
};

struct SPCItem {
  int id = 0;
  int combo_num = 0;
  int rate_die = 0;
  int rate_notDie = 0;
};
struct SPC {
  std::vector<SPCItem> data;
};

}  // namespace Models
