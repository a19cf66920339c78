/*
 * Pins down the conversion of epoch milliseconds to calendar dates, in UTC and in local time, and
 * the basic contract of the manual-reset event. The date tests swap process-wide state, the TZ
 * variable or the wall-clock source, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/sys/Clock.h"
#include "engine/sys/Dates.h"
#include "engine/sys/Platform.h"
#include "engine/sys/Threading.h"

using namespace Engine::Sys;

TEST(DatesTest, UtcDatesAndWeekdays) {
  struct Case {
    std::int64_t ms;
    const char* text;
    int weekday;
  };
  // Weekdays count from Sunday as 0. 1709769600000 ms is 19789 whole days, a multiple of 7, so it
  // shares the epoch's weekday.
  const Case cases[] = {
      {0, "1970/01/01", 4},                     // a Thursday
      {1709769600000, "2024/03/07", 4},         // 2024-03-07 00:00 UTC, Thursday
      {1709769600000 - 1, "2024/03/06", 3},     // one millisecond earlier
      {951782400000, "2000/02/29", 2},          // leap day
      {-1, "1969/12/31", 3},                    // before the epoch floors to the day before
  };
  for (const auto& c : cases) {
    const Date d = UtcDate(c.ms);
    EXPECT_EQ(FormatDate(d), c.text) << c.ms;
    EXPECT_EQ(d.weekday, c.weekday) << c.ms;
  }
}

TEST(DatesTest, LocalDateFollowsTheTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may overwrite the string that getenv points to.
  const std::string saved = old ? old : "";
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  // 2024-03-06 20:00 UTC is already the 7th in UTC+8.
  EXPECT_EQ(FormatDate(LocalDate(1709755200000)), "2024/03/07");
  EXPECT_EQ(FormatDate(UtcDate(1709755200000)), "2024/03/06");
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(DatesTest, TodayReadsTheWallClock) {
  SetWallClockSource([] { return std::int64_t{1709769600000}; });
  EXPECT_EQ(FormatDate(TodayUtc()), "2024/03/07");
  SetWallClockSource(nullptr);
}

TEST(ThreadingTest, ManualResetEventReleasesEveryWaiterUntilReset) {
  MarkMainThread();
  EXPECT_TRUE(IsMainThread());
  EXPECT_FALSE(IsAndroid());
  ManualResetEvent ev;
  EXPECT_FALSE(ev.WaitFor(std::chrono::milliseconds(1)));
  bool workerWasMain = true;
  // The flag starts true, so the later check fails unless the worker really wrote it; join makes
  // reading it race-free.
  std::thread worker([&] {
    workerWasMain = IsMainThread();
    ev.Set();
  });
  ev.Wait();
  worker.join();
  EXPECT_FALSE(workerWasMain);
  EXPECT_TRUE(ev.WaitFor(std::chrono::milliseconds(0)));  // stays set
  ev.Reset();
  EXPECT_FALSE(ev.IsSet());
}
