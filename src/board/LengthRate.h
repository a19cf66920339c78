#pragma once
// Block-length weights by moves made. After ParseLengthRate the four rates are cumulative
// percentages (rate_4 is always 100).
#include <vector>

namespace Models {

struct LengthRateItem {
  int id = 0;
  int score_min = 0;  // moves made in the round (GameStatus::SlideNumber), despite the name
  int rate_1 = 0;
  int rate_2 = 0;
  int rate_3 = 0;
  int rate_4 = 0;
};

struct LengthRate {
  std::vector<LengthRateItem> data;
};

}  // namespace Models
