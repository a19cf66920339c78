#pragma once
// The stack height up to which rows keep rising on their own, by current score.
#include <vector>

namespace Models {

struct HangNumByScoreItem {
  int id = 0;
  int score_min = 0;
  int hangNum = 0;
};

struct HangNumByScore {
  std::vector<HangNumByScoreItem> data;
};

}  // namespace Models
