#pragma once
// One row per level: where the level begins and the ice it brings.
#include <string>
#include <vector>

namespace Models {

struct LevelItem {
  int level = 0;
  int score = 0;
  std::string level_reward;  // kept for the record; no rule reads it
  int score_ice = 0;         // ice columns apply from this score, which runs ahead of `score`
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

}  // namespace Models
