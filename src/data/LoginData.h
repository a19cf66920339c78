#pragma once
// Login-day record ("LOGIN"): days are whole 24-hour periods since the first login, counted
// at the first login of each new calendar day.
#include <cstdint>
#include <vector>

#include "data/RecordJson.h"

namespace Manager {

class LoginData {
 public:
  std::int64_t _firstDateTime = 0;  // ms since the Unix epoch
  int dayNum = -1;                  // -1 until the first login
  std::int64_t dayTimeStamp = 0;    // ms of the last counted login
  int dayBestScore = 0;
  int dayRound = 0;
  std::vector<int> dayStepArr;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v) {
    v("_firstDateTime", s._firstDateTime, RecordJson::IntRange{0, INT64_MAX});
    v("dayNum", s.dayNum, RecordJson::IntRange{-1, INT_MAX});
    v("dayTimeStamp", s.dayTimeStamp, RecordJson::IntRange{0, INT64_MAX});
    v("dayBestScore", s.dayBestScore);
    v("dayRound", s.dayRound);
    v("dayStepArr", s.dayStepArr, RecordJson::IntRange{0, INT_MAX});
  }
};

}  // namespace Manager
