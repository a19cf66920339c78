/*
 * Keeps a wall clock in local milliseconds, taken from a web service or, when not online, from the
 * device, and moves it forward by the real time passed since it was anchored. StartGetData queues
 * callbacks and Fetch answers them with a response or, on failure, with nullopt. The response and
 * its anchor timeFetchedData belong together and are always replaced as a pair. Week ranges and
 * countdowns are plain arithmetic on these milliseconds.
 */
#include "platform/utils/TimeInfo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Dates.h"
#include "engine/time/Waits.h"
#include "util/OutsideJson.h"

namespace MyApp::Utils {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, which keeps yoe within
  // 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The constant moves day 0 to 1970-01-01: that date gives era 4 and doe 135080, and 4 * 146097 +
  // 135080 is exactly 719468.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(std::int64_t z) {
  // Reverses DaysFromCivil step by step. Day 0 becomes 719468, then era 4, yoe 369 and doy 306,
  // which is 1 January.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted with the previous year, so one is added back: 1969 becomes
  // 1970.
  return {y + (m <= 2), m, d};
}

// Rounds down where C++ rounds toward zero: -1 divided by a day gives -1, so times before 1970
// fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 0 = Sunday .. 6 = Saturday; 1970-01-01 was a Thursday.
int Weekday(std::int64_t days) { return static_cast<int>(((days % 7) + 7 + 4) % 7); }

// Needs exactly count digits and removes them only on success; after a failure the text is
// unchanged but out may hold a partial number.
bool ReadDigits(std::string_view& s, std::size_t count, int& out) {
  if (s.size() < count) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  s.remove_prefix(count);
  return true;
}

bool Take(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

// Days of the month, for the range check of a parsed date.
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // month indexes the table, so it must already be known to lie within 1 to 12.
  return month == 2 && leap ? 29 : days[month - 1];
}

std::string Clip(std::string_view text) {
  constexpr std::size_t Max = 200;
  if (text.size() <= Max) return std::string(text);
  return fmt::format("{}... ({} bytes)", text.substr(0, Max), text.size());
}

}  // namespace

// ---- calendar ----

std::int64_t TimeInfo::LocalFromUnixMs(std::int64_t unixMs) {
  // Reads the calendar fields in the device's zone and counts them as if they were UTC. Two hours
  // east of UTC, unixMs 0 gives 7200000.
  const Engine::Sys::Date d = Engine::Sys::LocalDate(unixMs);
  const std::int64_t days = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
  // Kept positive for times before 1970: -1 gives 999, matching a date whose seconds were rounded
  // down.
  const std::int64_t ms = ((unixMs % 1000) + 1000) % 1000;
  return days * MsPerDay + ((d.hour * 60 + d.minute) * 60 + d.second) * std::int64_t{1000} + ms;
}

std::int64_t TimeInfo::LocalNow() { return LocalFromUnixMs(Engine::Sys::UnixTimeMs()); }

// Accepts "2024-05-06 07:08:09" with '-' or '/', a 'T' or a space, an optional fraction and an
// optional zone; anything else gives nullopt.
std::optional<std::int64_t> TimeInfo::ParseDateTime(std::string_view s) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(s, 4, year)) return std::nullopt;
  const char sep = s.empty() ? '\0' : s.front();
  // The second separator must equal the first, so "2024-05/06" is refused.
  if ((sep != '-' && sep != '/') || !Take(s, sep) || !ReadDigits(s, 2, month) || !Take(s, sep) ||
      !ReadDigits(s, 2, day)) {
    return std::nullopt;
  }
  if (!(Take(s, 'T') || Take(s, ' ')) || !ReadDigits(s, 2, hour) || !Take(s, ':') || !ReadDigits(s, 2, minute) ||
      !Take(s, ':') || !ReadDigits(s, 2, second)) {
    return std::nullopt;
  }
  int millis = 0;
  if (Take(s, '.')) {
    int digits = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
      // Only three digits count and further ones are skipped: ".123456" gives 123, while ".5" is
      // padded below to 500.
      if (digits < 3) millis = millis * 10 + (s.front() - '0');
      ++digits;
      s.remove_prefix(1);
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 3; ++i) millis *= 10;
  }
  // The month is tested first, because DaysInMonth uses it as an index.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  const std::int64_t wall = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * MsPerDay +
                            ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millis;
  if (s.empty()) return wall;  // no zone: already the local wall clock
  int offsetMinutes = 0;
  if (Take(s, 'Z')) {
    offsetMinutes = 0;
  } else {
    // The text cannot be empty here; that case returned above as a time without a zone.
    const char sign = s.front();
    if (sign != '+' && sign != '-') return std::nullopt;
    s.remove_prefix(1);
    int oh = 0, om = 0;
    if (!ReadDigits(s, 2, oh)) return std::nullopt;
    // The colon is optional, so "+08:00" and "+0800" mean the same.
    Take(s, ':');
    if (!ReadDigits(s, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = (oh * 60 + om) * (sign == '-' ? -1 : 1);
  }
  if (!s.empty()) return std::nullopt;
  // Subtracting the offset gives Unix time: 08:00 at +08:00 on 1970-01-01 becomes 0, which is then
  // converted to the device's zone.
  return LocalFromUnixMs(wall - offsetMinutes * std::int64_t{60000});
}

// On failure returns nullopt and puts the reason in why for the log. The value of "code" is only
// recorded, not judged.
std::optional<TimeInfo::Response> TimeInfo::ParseResponse(std::string_view body, std::string& why) {
  std::string bad;
  const std::optional<nlohmann::json> answer = Other::ParseOutsideJson(body, bad);
  if (!answer || !answer->is_object()) {
    why = answer ? "the body is not a JSON object" : "the body is not a JSON object (" + bad + ")";
    return std::nullopt;
  }
  const nlohmann::json& root = *answer;
  const auto code = root.find("code");
  if (code == root.end()) {
    why = "no \"code\"";
    return std::nullopt;
  }
  if (!code->is_number_integer()) {
    why = "\"code\" is not a whole number";
    return std::nullopt;
  }
  Response r;
  if (code->is_number_unsigned()) {
    // Too large a code is capped at the int maximum. The unsigned case is separate because such a
    // value may not fit in int64.
    r.code = static_cast<int>(std::min<std::uint64_t>(code->get<std::uint64_t>(), std::numeric_limits<int>::max()));
  } else {
    const auto v = code->get<std::int64_t>();
    r.code = static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  const auto data = root.find("data");
  if (data == root.end() || !data->is_object()) {
    why = "no \"data\" object";
    return std::nullopt;
  }
  const auto dateTime = data->find("dateTime");
  if (dateTime == data->end() || !dateTime->is_string()) {
    why = "no \"data\".\"dateTime\" text";
    return std::nullopt;
  }
  const auto parsed = ParseDateTime(dateTime->get_ref<const std::string&>());
  if (!parsed) {
    why = "\"dateTime\" is not a date and time";
    return std::nullopt;
  }
  r.data.dateTime = *parsed;
  return r;
}

// ---- fetching ----

void TimeInfo::Awake() {
  SetInstance(this);
  Engine::DontDestroyOnLoad(GetGameObject());
  // Forces a request, so the clock does not wait for the first caller.
  StartGetData(true, [](const std::optional<Response>&) {});
}

void TimeInfo::AnswerWaiting(const std::optional<Response>& answer) {
  while (!waitingCallbacks.empty()) {
    // Taken off the list before it runs, so a callback may safely queue another; that one is
    // answered in the same loop. The latest added goes first.
    Callback cb = std::move(waitingCallbacks.back());
    waitingCallbacks.pop_back();
    if (cb) cb(answer);
  }
}

void TimeInfo::Adopt(const Response& answer) {
  response = answer;
  timeFetchedData = static_cast<float>(Engine::Sys::RealtimeSinceStartup());
}

void TimeInfo::StartGetData(bool forceRenew, Callback callback) {
  // Queued before any branch, so cached, offline and fetched answers all go out through
  // AnswerWaiting.
  if (callback) waitingCallbacks.push_back(std::move(callback));
  if (!forceRenew && response) {
    AnswerWaiting(response);
    return;
  }
  if (!online) {
    // Anchored now, so the clock reads the device time and not that plus the time since
    // some earlier anchor.
    response = Response{0, Data{LocalNow()}};
    timeFetchedData = static_cast<float>(Engine::Sys::RealtimeSinceStartup());
    AnswerWaiting(response);
    return;
  }
  // A request already under way is shared: the new callback waits for its answer.
  if (!isWaitingResponse) StartRoutine(Fetch());
}

Engine::Task<> TimeInfo::Fetch() {
  const std::string url =
      fmt::format("{0}?platform={1}&version={2}&ran={3}", webServiceUrl, 0, version, GetCurrentTotalSeconds());
  www = Engine::HttpRequest::Get(url);
  www->SetRequestHeader("Content-Type", "application/json");
  // The wait below gives up first and aborts; the request's own limit is only a backstop.
  www->SetTimeout(TimeoutSeconds + 1.0);
  www->Send();
  // Set before the first suspension, so calls made during the wait only join the queue.
  isWaitingResponse = true;
  const double started = Engine::Sys::RealtimeSinceStartup();
  timeStartFetchData = static_cast<float>(started);
  Engine::Log::Info("TimeInfo start get data: {}", url);

  // Holds the request across the wait independently of the www member.
  const std::shared_ptr<Engine::HttpRequest> request = www;
  // A named awaiter: g++ 12 destroys a temporary holding captures twice inside co_await.
  Engine::WaitUntil doneOrTimedOut([request, started] {
    return request->IsDone() || Engine::Sys::RealtimeSinceStartup() - started >= TimeoutSeconds;
  });
  co_await doneOrTimedOut;
  if (!request->IsDone()) {
    Engine::Log::Warn("TimeInfo Error: Timeout 10s");
    request->Abort();
  }

  Engine::Log::Info("TimeInfo body: {}", Clip(request->Text()));
  if (request->IsDone() && request->Error().empty()) {
    std::string why;
    const std::optional<Response> answer = ParseResponse(request->Text(), why);
    if (!answer) {
      Engine::Log::Warn("TimeInfo request data error: {}", why);
      AnswerWaiting(std::nullopt);
    } else {
      if (!response) {
        Adopt(*answer);
      } else if (answer->data.dateTime > response->data.dateTime) {
        Engine::Log::Info("TimeInfo renew data");
        Adopt(*answer);
      }
      Engine::Log::Info("TimeInfo data: code {} dateTime {}", response->code, response->data.dateTime);
      _isDataFetched = true;
      // Hands out the stored response, which may be the earlier one if the new answer was not
      // adopted.
      AnswerWaiting(response);
    }
  } else {
    Engine::Log::Error("TimeInfo get data error: {0} ||| isDone: {1}", request->Error(),
                       request->IsDone() ? "True" : "False");
    AnswerWaiting(std::nullopt);
  }
  // Reset after the callbacks, so a renewal asked for inside one of them does not start a second
  // request.
  isWaitingResponse = false;
}

// ---- reading the clock ----

std::int64_t TimeInfo::GetCurrentDateTime() const {
  if (!response) return LocalNow();
  const double since = Engine::Sys::RealtimeSinceStartup() - static_cast<double>(timeFetchedData);
  // The time runs on from the anchor: 2.5 s after it, 2500 ms are added.
  return response->data.dateTime + static_cast<std::int64_t>(std::llround(since * 1000.0));
}

std::int64_t TimeInfo::GetCurrentTotalSeconds() const {
  // Rounds to the nearest second, so 1500 ms gives 2.
  return static_cast<std::int64_t>(std::llround(static_cast<double>(GetCurrentDateTime()) / 1000.0));
}

std::string TimeInfo::GetWeekRangeString(std::int64_t date) {
  const std::int64_t days = FloorDiv(date, MsPerDay);
  // Steps back to Monday: a Thursday has weekday 4, and (4 + 6) % 7 goes back 3 days.
  const std::int64_t monday = days - (Weekday(days) + 6) % 7;
  const Civil start = CivilFromDays(monday);
  const Civil end = CivilFromDays(monday + 6);
  // Only the Sunday's year is written: the week of 1970-01-01 gives "291204011970".
  return fmt::format("{:02}{:02}{:02}{:02}{}", start.day, start.month, end.day, end.month, end.year);
}

std::string TimeInfo::GetCurrentWeekRangeString() const { return GetWeekRangeString(GetCurrentDateTime()); }

std::string TimeInfo::GetPreviousWeekRangeString() const {
  return GetWeekRangeString(GetCurrentDateTime() - 7 * MsPerDay);
}

std::int64_t TimeInfo::TimeLeftInWeek(std::int64_t now) {
  const std::int64_t days = FloorDiv(now, MsPerDay);
  // On a Sunday the step is 0, so the week ends that same day; a Thursday steps 3 days ahead.
  const std::int64_t sunday = days + (7 - Weekday(days)) % 7;
  // The end is 23:59:59.000, so during Sunday's final second the result drops just below zero.
  const std::int64_t end = sunday * MsPerDay + ((23 * 60 + 59) * 60 + 59) * std::int64_t{1000};
  return end - now;
}

double TimeInfo::GetTournamentTimeleftInSecond() const {
  return static_cast<double>(GetTournamentTimeleft()) / 1000.0;
}

void TimeInfo::CountDownTimer(std::int64_t t, int& days, int& hours, int& minutes, int& seconds) {
  // Part seconds are dropped. 90061000 ms is 90061 s, which splits into 1 day, 1 hour, 1 minute
  // and 1 second.
  const std::int64_t totalSeconds = t / 1000;
  days = static_cast<int>(totalSeconds / 86400);
  hours = static_cast<int>((totalSeconds / 3600) % 24);
  minutes = static_cast<int>((totalSeconds / 60) % 60);
  seconds = static_cast<int>(totalSeconds % 60);
}

void TimeInfo::CountDownTimer(std::int64_t t, int& hours, int& minutes, int& seconds) {
  int days = 0;
  // Whole days are discarded, not added to the hours, so hours stays below 24.
  CountDownTimer(t, days, hours, minutes, seconds);
}

void TimeInfo::CountDownTimer(std::int64_t t, int& minutes, int& seconds) {
  int days = 0, hours = 0;
  // Days and hours are both discarded here; an hour and five minutes shows as 5 minutes.
  CountDownTimer(t, days, hours, minutes, seconds);
}

}  // namespace MyApp::Utils
