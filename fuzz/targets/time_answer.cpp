// The time server's answer body, read the way TimeInfo's fetch reads it (ParseResponse: the
// JSON object, "code", "data"."dateTime" in any of the forms it takes), and for an answer it
// adopts, every calendar function the game can ask of that time: the week labels, the time left
// in the week and its count-down parts.
// Promises: an adopted time is a moment the calendar can label; a week label is 8 digits plus
// the year; the time left in the week is at most a week (in its last second, less than a
// second below zero).
#include <cctype>

#include "FuzzSupport.h"
#include "platform/utils/TimeInfo.h"

using MyApp::Utils::TimeInfo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body = Fuzz::Text(data, size);
  std::string why;
  const std::optional<TimeInfo::Response> answer = TimeInfo::ParseResponse(body, why);
  if (!answer) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  const std::int64_t now = answer->data.dateTime;
  for (const std::int64_t at : {now, now - 7 * TimeInfo::MsPerDay}) {
    const std::string label = TimeInfo::GetWeekRangeString(at);
    FUZZ_CHECK(label.size() >= 9);
    for (const char c : label) FUZZ_CHECK(std::isdigit(static_cast<unsigned char>(c)) || c == '-');
  }
  const std::int64_t left = TimeInfo::TimeLeftInWeek(now);
  // The week ends at Sunday 23:59:59, so its last second counts down to a little below zero.
  FUZZ_CHECK(left > -1000 && left <= 7 * TimeInfo::MsPerDay);
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  TimeInfo::CountDownTimer(left, days, hours, minutes, seconds);
  FUZZ_CHECK(days >= 0 && days <= 7 && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60);
  TimeInfo::CountDownTimer(left, hours, minutes, seconds);
  TimeInfo::CountDownTimer(left, minutes, seconds);
  return 0;
}
