/*
 * Feeds the clock invented times in seconds and checks how many steps fall due, without any real
 * waiting.
 */
#include <gtest/gtest.h>

#include "engine/time/FixedStepClock.h"

using Engine::FixedStepClock;

TEST(FixedStepClockTest, StepsFollowRealTimeWithCappedCatchUp) {
  FixedStepClock clock(0.01, 4, 0.25);
  struct Case {
    double now;
    int steps;
    const char* why;
  };
  const Case cases[] = {
      {0.000, 1, "the first frame steps once"},
      {0.005, 0, "half a step: nothing yet"},
      {0.010, 1, "the half adds up to one"},
      {0.040, 3, "three steps behind: all three"},
      {0.120, 4, "eight behind: capped at four, the rest forgotten"},
      {0.125, 0, "the backlog really was dropped"},
      {0.130, 1, ""},
      {5.000, 1, "a stall counts as one step"},
      {5.010, 1, "and time goes on from there"},
      {4.000, 0, "a clock going backwards runs nothing"},
  };
  // One clock runs through all rows, so each result depends on the rows before it: 0.040 comes
  // 0.030 after 0.010, which makes three steps of 0.01.
  for (const auto& c : cases) EXPECT_EQ(clock.Advance(c.now), c.steps) << c.now << " " << c.why;
}

TEST(FixedStepClockTest, SixtyHertzFramesGiveOneStepEach) {
  FixedStepClock clock;
  clock.Advance(0.0);
  int total = 0;
  for (int i = 1; i <= 600; ++i) total += clock.Advance(i / 60.0);
  EXPECT_EQ(total, 600);
}

TEST(FixedStepClockTest, TimeToNextStepTellsHowLongToSleep) {
  FixedStepClock clock(0.02);
  clock.Advance(1.0);
  // The next step is due at 1.02, which leaves 0.015. Once it is overdue the answer is zero, not
  // negative.
  EXPECT_NEAR(clock.TimeToNextStep(1.005), 0.015, 1e-9);
  EXPECT_EQ(clock.TimeToNextStep(1.5), 0.0);
  clock.SetStep(-1.0);  // ignored
  EXPECT_EQ(clock.Step(), 0.02);
}
