#pragma once
// Rate-prompt record ("RATE"): whether the player rated, prompts shown, and the round counts
// at which they were shown.
#include <vector>

#include "data/RecordJson.h"

namespace Manager {

class RateData {
 public:
  bool rate = false;
  int count = 0;
  std::vector<int> showRound;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v) {
    v("rate", s.rate);
    v("count", s.count);
    v("showRound", s.showRound, RecordJson::IntRange{0, INT_MAX});
  }
};

}  // namespace Manager
