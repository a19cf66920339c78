#pragma once
// Guide progress ("GUIDE"): steps completed and whether the guide is over.
#include "data/RecordJson.h"

namespace Manager {

class GuideData {
 public:
  int step = 0;
  bool end = false;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v) {
    v("step", s.step);
    v("end", s.end);
  }
};

}  // namespace Manager
