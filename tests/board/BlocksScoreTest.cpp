#include <gtest/gtest.h>

#include <climits>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/Constant.h"

using namespace BoardFixture;
using Models::Blocks;

class Scoring : public BoardTest {};

TEST_F(Scoring, SpecialMultipliers) {
  const int cases[][2] = {{4, 4}, {3, 2}, {2, 2}, {1, 2}};
  for (const auto& c : cases) EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(c[0]), c[1]) << c[0];
  Models::Constant::StoneScoreTimes = 6;
  EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(4), 6);
}

TEST_F(Scoring, PointsSaturateInsteadOfOverflowing) {
  struct Case {
    int length, unit, times, doublings;
    int expected;
  };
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
  EXPECT_EQ(Blocks::DoubleScore(1 << 29, 2), INT_MAX);
  EXPECT_EQ(Blocks::DoubleScore(5, 0), 5);
  EXPECT_EQ(Blocks::AddScore(INT_MAX - 1, 5), INT_MAX);
  EXPECT_EQ(Blocks::AddScore(100, 23), 123);
}
