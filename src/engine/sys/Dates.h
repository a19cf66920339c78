#pragma once
// Calendar dates of an instant (milliseconds since the Unix epoch, as from UnixTimeMs()).
// Local dates use the process's time zone (TZ).
#include <cstdint>
#include <string>

namespace Engine::Sys {

struct Date {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int weekday = 4;  // 0 = Sunday .. 6 = Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
};

Date UtcDate(std::int64_t unixMs);
Date LocalDate(std::int64_t unixMs);
// "yyyy/MM/dd", e.g. "2024/03/07".
std::string FormatDate(const Date& date);
// Today, from the wall clock.
Date TodayLocal();
Date TodayUtc();

}  // namespace Engine::Sys
