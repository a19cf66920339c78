#pragma once
// Special-protect chances: a row per best-score range, five bands of moves made per row.
// Within a band, rate_die applies while the stack is high and rate_notDie otherwise.
#include <vector>

namespace Models {

struct SPBand {
  int curScore_min = 0;  // moves made, inclusive
  int curScore_max = 0;  // moves made, exclusive
  int rate_die = 0;
  int rate_notDie = 0;
};

struct SPItem {
  static constexpr int BandCount = 5;

  int id = 0;
  int bestScore_min = 0;
  int bestScore_max = 0;
  int curScore_min_1 = 0, curScore_max_1 = 0, rate_die_1 = 0, rate_notDie_1 = 0;
  int curScore_min_2 = 0, curScore_max_2 = 0, rate_die_2 = 0, rate_notDie_2 = 0;
  int curScore_min_3 = 0, curScore_max_3 = 0, rate_die_3 = 0, rate_notDie_3 = 0;
  int curScore_min_4 = 0, curScore_max_4 = 0, rate_die_4 = 0, rate_notDie_4 = 0;
  int curScore_min_5 = 0, curScore_max_5 = 0, rate_die_5 = 0, rate_notDie_5 = 0;

  // Band k = 1..5; any other k gives an empty band that matches nothing.
  SPBand Band(int k) const {
    switch (k) {
      case 1: return {curScore_min_1, curScore_max_1, rate_die_1, rate_notDie_1};
      case 2: return {curScore_min_2, curScore_max_2, rate_die_2, rate_notDie_2};
      case 3: return {curScore_min_3, curScore_max_3, rate_die_3, rate_notDie_3};
      case 4: return {curScore_min_4, curScore_max_4, rate_die_4, rate_notDie_4};
      case 5: return {curScore_min_5, curScore_max_5, rate_die_5, rate_notDie_5};
      default: return {};
    }
  }
};

struct SP {
  std::vector<SPItem> data;
};

}  // namespace Models
