/*
 * Checks the score arithmetic and the tables that turn a score into a unit score and a level. The
 * arithmetic tests need no tables, while the Levels fixture builds them through InitData before
 * each test. UpdateLevelByScore stores the level it finds, and the later level queries read that
 * stored value, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <climits>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/log/Log.h"

using namespace BoardFixture;
using Models::Blocks;

class Scoring : public BoardTest {};

TEST_F(Scoring, SpecialMultipliers) {
  const int cases[][2] = {{4, 4}, {3, 2}, {2, 2}, {1, 2}};
  for (const auto& c : cases) EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(c[0]), c[1]) << c[0];
  // The stone multiplier follows the constant at the time of the call, so changing it takes effect
  // at once.
  Models::Constant::StoneScoreTimes = 6;
  EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(4), 6);
}

TEST_F(Scoring, PointsSaturateInsteadOfOverflowing) {
  struct Case {
    int length, unit, times, doublings;
    int expected;
  };
  // The expected value is length * unit * times * 2^doublings, capped at INT_MAX. The row with 200
  // doublings rules out a plain shift, which is undefined for such a count, and the row of three
  // INT_MAX factors would overflow even 64 bits.
  const Case cases[] = {
      {4, 36, 2, 3, 4 * 36 * 2 * 8},
      {1, 1, 1, 0, 1},
      {4, 36, 4, 20, 4 * 36 * 4 * (1 << 20)},  // 603979776 still fits
      {4, 36, 4, 22, INT_MAX},                 // 2415919104 does not
      {4, 36, 2, 31, INT_MAX},
      {4, 36, 2, 200, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
      {0, 36, 2, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Blocks::ClearPoints(c.length, c.unit, c.times, c.doublings), c.expected)
        << c.length << " " << c.unit << " " << c.times << " " << c.doublings;
  }
  EXPECT_EQ(Blocks::DoubleScore(1000, 3), 8000);
  // 2^29 doubled twice is 2^31, one more than INT_MAX.
  EXPECT_EQ(Blocks::DoubleScore(1 << 29, 2), INT_MAX);
  EXPECT_EQ(Blocks::DoubleScore(5, 0), 5);
  EXPECT_EQ(Blocks::AddScore(INT_MAX - 1, 5), INT_MAX);
  EXPECT_EQ(Blocks::AddScore(100, 23), 123);
}

class Levels : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A fatal failure here keeps the test body from running without tables.
    ASSERT_TRUE(Blocks::InitData());
  }
};

TEST_F(Levels, UnitScoreAtItsThresholds) {
  // Each threshold already belongs to the higher band: 79 gives 1 and 80 gives 4. Negative scores
  // use the lowest band.
  const int cases[][2] = {{-5, 1},    {0, 1},     {79, 1},    {80, 4},     {499, 4},       {500, 9},
                          {999, 9},   {1000, 16}, {1999, 16}, {2000, 25},  {4999, 25},     {5000, 36},
                          {INT_MAX, 36}};
  for (const auto& c : cases) EXPECT_EQ(Blocks::GetUnitBlockScoreByCurScore(c[0]), c[1]) << c[0];
}

TEST_F(Levels, LevelFollowsTheScore) {
  const int cases[][2] = {{0, 1},        {199, 1},      {200, 2},      {1199, 2},
                          {1200, 3},     {30000, 6},    {1599999, 19}, {1600000, 20},
                          {99999999, 20}};
  for (const auto& c : cases) EXPECT_EQ(Blocks::UpdateLevelByScore(c[0]), c[1]) << c[0];
  // A score below every row keeps the level (an undone score sets it again from scratch).
  EXPECT_EQ(Blocks::UpdateLevelByScore(-1), 20);
  // The level can also fall: 250 lies between 200 and 1200, so 20 drops to 2.
  EXPECT_EQ(Blocks::UpdateLevelByScore(250), 2);
  EXPECT_EQ(Blocks::CurLevel(), 2);
}

TEST_F(Levels, LevelScoresForTheBar) {
  EXPECT_EQ(Blocks::GetLevelScoreByLevel(1), 0);
  EXPECT_EQ(Blocks::GetLevelScoreByLevel(5), 18000);
  // Levels outside 1 to 20 have no row and answer 0.
  EXPECT_EQ(Blocks::GetLevelScoreByLevel(21), 0);
  EXPECT_EQ(Blocks::GetLevelScoreByLevel(0), 0);
  // 7000 lies in level 4, which runs from 6000 to 18000.
  Blocks::UpdateLevelByScore(7000);
  EXPECT_EQ(Blocks::GetCurLevelScore(), 6000);
  EXPECT_EQ(Blocks::GetNextLevelScore(), 18000);
  Blocks::UpdateLevelByScore(2000000);
  EXPECT_EQ(Blocks::GetCurLevelScore(), 1600000);
  // Level 20 is the last, so the next level's score is its own.
  EXPECT_EQ(Blocks::GetNextLevelScore(), 1600000);
}

// Uses the fixture that does not call InitData. With tables 5000 would give a unit score of 36;
// without them it falls back to 1, and the level stays 1.
TEST_F(Scoring, LookupsBeforeTheTablesAreBuiltAnswerSafely) {
  Blocks::ResetState();
  Engine::Log::Capture capture;
  EXPECT_EQ(Blocks::GetUnitBlockScoreByCurScore(5000), 1);
  EXPECT_EQ(capture.Count("unit score table is not built"), 1);
  EXPECT_EQ(Blocks::UpdateLevelByScore(5000), 1);
  EXPECT_EQ(Blocks::GetNextLevelScore(), 0);
  EXPECT_EQ(Blocks::GetCurLevelScore(), 0);
}
