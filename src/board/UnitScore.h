#pragma once
// Points per cleared cell, by current score.
#include <vector>

namespace Models {

struct UnitScoreItem {
  int id = 0;
  int score_min = 0;
  int score_unit = 0;
};

struct UnitScore {
  std::vector<UnitScoreItem> data;
};

}  // namespace Models
