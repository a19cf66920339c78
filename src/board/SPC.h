#pragma once
// How many clearable rows a protection hands out: weights as built, cumulative percentages
// once the first protection of the run has normalised them.
#include <vector>

namespace Models {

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
