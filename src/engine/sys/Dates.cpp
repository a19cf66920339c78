/*
 * Breaks Unix milliseconds down into calendar fields, in UTC or in the process's time zone; both
 * routes floor to whole seconds first and share one field conversion.
 */
#include "engine/sys/Dates.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/sys/Clock.h"

namespace Engine::Sys {

namespace {
Date FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Floors towards minus infinity so instants before 1970 land on the right day.
std::time_t ToSeconds(std::int64_t unixMs) {
  std::int64_t s = unixMs / 1000;
  // Division truncates towards zero: -1 ms gives 0 with remainder -1, so this step yields second
  // -1, which is 23:59:59 UTC on 31 December 1969.
  if (unixMs % 1000 < 0) --s;
  return static_cast<std::time_t>(s);
}
}  // namespace

Date UtcDate(std::int64_t unixMs) {
  const std::time_t t = ToSeconds(unixMs);
  std::tm out{};
  // A failed conversion gives the default Date, 1970/01/01.
  if (!gmtime_r(&t, &out)) return {};
  return FromTm(out);
}

Date LocalDate(std::int64_t unixMs) {
  const std::time_t t = ToSeconds(unixMs);
  std::tm out{};
  if (!localtime_r(&t, &out)) return {};
  return FromTm(out);
}

std::string FormatDate(const Date& d) { return fmt::format("{:04}/{:02}/{:02}", d.year, d.month, d.day); }

Date TodayLocal() { return LocalDate(UnixTimeMs()); }
Date TodayUtc() { return UtcDate(UnixTimeMs()); }

}  // namespace Engine::Sys
