/*
 * Checks the Tools helpers for random draws, shuffling, rounding, local dates and digit grouping.
 * Draws follow from Tools::Seed, and several tests seed twice with one number to compare two runs.
 * Look numbers and shuffles must leave the GetNumFromRange sequence where it was. The fixture
 * seeds before each test and afterwards clears the clock source and the Tools state, both of which
 * outlive a test.
 */
#include "util/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

using Other::Tools;

namespace {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tools::ResetState();
    // With a fixed seed the tolerance checks below see the same draws on each run instead of
    // failing by chance.
    Tools::Seed(1234);
  }
  void TearDown() override {
    // The date test's source refers to a local of its test body, which is gone by now, so it must
    // not stay installed.
    Engine::Sys::SetWallClockSource(nullptr);
    Tools::ResetState();
  }
};

TEST_F(ToolsTest, GetNumFromRangeIncludesBothEndsAndRepeatsForASeed) {
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[Tools::GetNumFromRange(0, 100)];
  EXPECT_EQ(seen.size(), 101u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 100);
  for (const auto& [v, n] : seen) EXPECT_NEAR(n, 198, 70) << v;  // 20000 / 101, ~5 sigma

  for (int i = 0; i < 100; ++i) EXPECT_EQ(Tools::GetNumFromRange(1, 1), 1);
  for (int i = 0; i < 1000; ++i) {
    // This span holds 2^32 values, one more than a 32-bit unsigned count can express.
    int v = Tools::GetNumFromRange(INT_MIN, INT_MAX);
    (void)v;  // the full span must neither overflow nor hang
  }

  Tools::Seed(7);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(Tools::GetNumFromRange(1, 6));
  Tools::Seed(7);
  for (int i = 0; i < 50; ++i) b.push_back(Tools::GetNumFromRange(1, 6));
  EXPECT_EQ(a, b);
}

TEST_F(ToolsTest, ReversedRangeIsSwappedAndLoggedOnce) {
  Engine::Log::Capture capture;
  for (int i = 0; i < 200; ++i) {
    // The swapped bounds act as 2 to 5, both ends included.
    int v = Tools::GetNumFromRange(5, 2);
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 5);
  }
  EXPECT_EQ(capture.Count("GetNumFromRange"), 1);
}

TEST_F(ToolsTest, ChinaRoundRoundsHalvesAwayFromZero) {
  // 2.5 tells this from rounding to even, which gives 2, and -2.5 from floor(d + 0.5), which gives
  // -2. Values beyond int are clamped to its limits, and NaN becomes 0.
  const std::pair<float, int> cases[] = {
      {18.75f, 19}, {37.5f, 38}, {54.545456f, 55}, {2.5f, 3}, {-2.5f, -3}, {2.4999f, 2}, {-0.4f, 0}, {0.5f, 1},
      {1e20f, INT_MAX}, {-1e20f, INT_MIN}, {NAN, 0},
  };
  for (auto [d, expected] : cases) EXPECT_EQ(Tools::ChinaRound(d), expected) << d;
}

TEST_F(ToolsTest, RandomSortListKeepsTheElementsAndDoesNotShiftTheSharedSequence) {
  const std::vector<int> list{0, 3, 2};
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    auto out = Tools::RandomSortList(list);
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 2, 3}));
    ++orders[out];
  }
  EXPECT_EQ(orders.size(), 6u);
  // Three elements have 6 orders, so 6000 shuffles give about 1000 each; the standard deviation is
  // near 29, so 150 is about 5 sigma.
  for (const auto& [order, n] : orders) EXPECT_NEAR(n, 1000, 150);
  EXPECT_EQ(list, (std::vector<int>{0, 3, 2}));

  Tools::Seed(9);
  int first = Tools::GetNumFromRange(0, 1000000);
  Tools::Seed(9);
  (void)Tools::RandomSortList(list);
  EXPECT_EQ(Tools::GetNumFromRange(0, 1000000), first);
}

// Decoration (stars, the mascot's idles) draws as often as it likes without moving the rules'
// numbers, and repeats for a seed like they do.
TEST_F(ToolsTest, LookNumbersNeverShiftTheSharedSequence) {
  Tools::Seed(5);
  std::vector<int> rules;
  for (int i = 0; i < 20; ++i) rules.push_back(Tools::GetNumFromRange(0, 1000000));
  Tools::Seed(5);
  std::vector<int> interleaved, looks;
  for (int i = 0; i < 20; ++i) {
    // Between none and three look draws come before each rules draw, 30 in all over the 20 rounds.
    for (int k = 0; k < i % 4; ++k) looks.push_back(Tools::GetLookNumFromRange(1, 100));
    interleaved.push_back(Tools::GetNumFromRange(0, 1000000));
  }
  EXPECT_EQ(interleaved, rules);
  for (int v : looks) EXPECT_TRUE(v >= 1 && v <= 100) << v;
  Tools::Seed(5);
  std::vector<int> again;
  // These draws run without rules draws in between, so the look sequence must not depend on the
  // shared one either.
  for (std::size_t i = 0; i < looks.size(); ++i) again.push_back(Tools::GetLookNumFromRange(1, 100));
  EXPECT_EQ(again, looks);
}

TEST_F(ToolsTest, IsTodayComparesLocalCalendarDates) {
  // 15 June 2026, 00:30 local time: tm_year counts from 1900, tm_mon from 0, and tm_isdst = -1
  // lets mktime work out summer time.
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 0;
  t.tm_min = 30;
  t.tm_isdst = -1;
  const std::int64_t halfPastMidnight = static_cast<std::int64_t>(std::mktime(&t)) * 1000;
  // The clock stands at 01:30, so 23:30 the evening before is only two hours back and a test for
  // "less than 24 hours ago" would wrongly accept it.
  std::int64_t now = halfPastMidnight + 3600 * 1000;
  Engine::Sys::SetWallClockSource([&] { return now; });
  EXPECT_TRUE(Tools::IsToday(now - 60 * 1000));
  EXPECT_TRUE(Tools::IsToday(halfPastMidnight));
  EXPECT_FALSE(Tools::IsToday(halfPastMidnight - 3600 * 1000));  // yesterday 23:30
  EXPECT_FALSE(Tools::IsToday(now + 24LL * 3600 * 1000));
  EXPECT_FALSE(Tools::IsToday(0));
}

TEST_F(ToolsTest, NumToStandardGroupsThousands) {
  // INT_MIN is the hard case, as its magnitude does not fit in an int; -1234 shows that the sign
  // takes no part in the grouping.
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
      {INT_MIN, "-2,147,483,648"}, {INT_MAX, "2,147,483,647"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(Tools::NumToStandard(n), text);
}

}  // namespace
