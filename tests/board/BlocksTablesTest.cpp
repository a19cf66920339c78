/*
 * Pins down the values that Blocks::InitData loads into the shared state: level rows, length
 * rates, score tables and the special protect rows. The fixture resets the rules and then loads
 * once, so each test starts from one load and reads the tables through S(). Most checks sample the
 * first, last and turning rows, then walk the table for the rules that hold between neighbours.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "BoardFixture.h"
#include "board/Blocks.h"

namespace {

using Models::Blocks;

class BlocksTables : public BoardFixture::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests never dereference
    // tables that failed to load.
    ASSERT_TRUE(Blocks::InitData());
  }
  static Blocks::State& S() { return Blocks::GetState(); }
};

TEST_F(BlocksTables, LoadBuildsEveryTableTheSolverAndAnEmptyBoard) {
  EXPECT_EQ(S()._loadNum, 6);
  // ASSERT rather than EXPECT, because the lines below dereference these pointers.
  ASSERT_TRUE(S()._levelData && S()._lengthRate && S()._hangNumByScore && S()._unitScore && S()._sp && S()._spc);
  EXPECT_EQ(S()._levelData->data.size(), 20u);
  EXPECT_EQ(S()._lengthRate->data.size(), 11u);
  EXPECT_EQ(S()._hangNumByScore->data.size(), 5u);
  EXPECT_EQ(S()._unitScore->data.size(), 6u);
  EXPECT_EQ(S()._sp->data.size(), 6u);
  EXPECT_EQ(S()._spc->data.size(), 2u);
  EXPECT_NE(S()._blocksTip, nullptr);
  EXPECT_EQ(S()._difficulty, 6);
  // An empty cell still holds a record, all zeros, and not a null pointer; code that reads a
  // cell's length relies on that.
  for (const auto& entry : Blocks::GetBlocksData()) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry, Models::BlockRecord{});
  }
  // The count runs on across loads.
  Blocks::InitData();
  EXPECT_EQ(S()._loadNum, 12);
}

TEST_F(BlocksTables, LevelRowsAtTheirBoundaries) {
  const auto& rows = S()._levelData->data;
  using Row = std::tuple<int, int, std::string, int, int, int, int, int, int, int>;
  auto row = [&](int i) {
    const auto& r = rows[i];
    return Row{r.level, r.score, r.level_reward, r.score_ice, r.ice_1, r.ice_2, r.ice_3, r.hang_num, r.delta_step,
               r.max_ice_num};
  };
  EXPECT_EQ(row(0), (Row{1, 0, "0", 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(4), (Row{5, 18000, "123", 2000, 0, 0, 0, 0, 0, 0}));
  // The first row with ice values; the row before it still has zeros from ice_1 to max_ice_num.
  EXPECT_EQ(row(5), (Row{6, 30000, "123g", 4000, 100, 0, 0, 1, 8, 1}));
  EXPECT_EQ(row(8), (Row{9, 78000, "23g", 10000, 100, 50, 0, 4, 6, 3}));
  EXPECT_EQ(row(9), (Row{10, 100000, "23g", 15000, 100, 50, 50, 4, 5, 3}));
  EXPECT_EQ(row(11), (Row{12, 180000, "3g", 50000, 100, 100, 100, 5, 4, 4}));
  EXPECT_EQ(row(12), (Row{13, 260000, "3g", 80000, 50, 100, 100, 5, 4, 5}));
  EXPECT_EQ(row(19), (Row{20, 1600000, "3g", 1500000, 50, 100, 100, 5, 4, 5}));
  // Both thresholds must rise strictly, so no two levels share one.
  for (int i = 1; i < 20; ++i) {
    EXPECT_GT(rows[i].score, rows[i - 1].score);
    EXPECT_GT(rows[i].score_ice, rows[i - 1].score_ice);
  }
}

TEST_F(BlocksTables, LengthRatesAreTheCumulativePercentagesOfTheWeights) {
  using Row = std::array<int, 6>;  // id, score_min, rate_1..rate_4
  // Each rate is a running total that ends at 100, so a single share is the difference to the rate
  // before it: 24, 52, 76, 100 stands for shares of 24, 28, 24 and 24. The ids have gaps and are
  // not row indices.
  const Row expected[] = {
      {1, 0, 24, 52, 76, 100},    {4, 10, 22, 48, 74, 100},   {6, 25, 24, 52, 76, 100},  {7, 40, 30, 60, 80, 100},
      {8, 45, 19, 42, 71, 100},   {9, 65, 18, 39, 70, 100},   {10, 85, 30, 60, 80, 100}, {11, 90, 19, 42, 71, 100},
      {12, 130, 18, 39, 70, 100}, {13, 150, 30, 60, 80, 100}, {14, 160, 19, 38, 69, 100},
  };
  const auto& rows = S()._lengthRate->data;
  // Must stop on a mismatch, as the loop indexes expected by the table's size.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    EXPECT_EQ((Row{r.id, r.score_min, r.rate_1, r.rate_2, r.rate_3, r.rate_4}), expected[i]) << "row " << i;
  }
  // A rebuild starts again from the weights, so it gives the same percentages.
  Blocks::UpdateDifficulty(2);
  EXPECT_EQ(S()._difficulty, 2);
  // Had the stored 19, 38, 69 and 100 been taken as weights again, they would sum to 226 and put
  // rate_2 near 25 (57 of 226).
  EXPECT_EQ(S()._lengthRate->data.back().rate_2, 38);
}

TEST_F(BlocksTables, ScoreTablesAndSpecialProtectRows) {
  const auto& hang = S()._hangNumByScore->data;
  EXPECT_EQ(hang.front().score_min, 0);
  EXPECT_EQ(hang.front().hangNum, 2);
  EXPECT_EQ(hang[1].score_min, 80);
  EXPECT_EQ(hang.back().score_min, 2000);
  EXPECT_EQ(hang.back().hangNum, 6);
  const auto& unit = S()._unitScore->data;
  EXPECT_EQ(unit[1].score_min, 80);
  EXPECT_EQ(unit[1].score_unit, 4);
  EXPECT_EQ(unit.back().score_min, 5000);
  EXPECT_EQ(unit.back().score_unit, 36);

  const auto& sp = S()._sp->data;
  EXPECT_EQ(sp.front().bestScore_min, 0);
  EXPECT_EQ(sp.front().bestScore_max, 100);
  EXPECT_EQ(sp.back().bestScore_max, 50000);
  // Each range starts where the previous one ends, so the best scores from 0 to 50000 have no gap.
  for (std::size_t i = 1; i < sp.size(); ++i) EXPECT_EQ(sp[i].bestScore_min, sp[i - 1].bestScore_max);
  // The same five bands apply to every row. Unlike the best score ranges they leave gaps: a
  // current score of 22 is in none of them.
  const std::pair<int, int> bands[] = {{0, 10}, {11, 20}, {25, 28}, {45, 50}, {85, 90}};
  for (const auto& row : sp) {
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(row.Band(k).curScore_min, bands[k - 1].first);
      EXPECT_EQ(row.Band(k).curScore_max, bands[k - 1].second);
    }
  }
  // (die, notDie) of a few cells.
  EXPECT_EQ(std::make_pair(sp[0].rate_die_1, sp[0].rate_notDie_1), std::make_pair(80, 20));
  // The two rates are independent and need not add up to 100; here they make 90.
  EXPECT_EQ(std::make_pair(sp[0].rate_die_2, sp[0].rate_notDie_2), std::make_pair(70, 20));
  EXPECT_EQ(std::make_pair(sp[2].rate_die_2, sp[2].rate_notDie_2), std::make_pair(60, 30));
  EXPECT_EQ(std::make_pair(sp[3].rate_die_3, sp[3].rate_notDie_3), std::make_pair(50, 20));
  EXPECT_EQ(std::make_pair(sp[4].rate_die_2, sp[4].rate_notDie_2), std::make_pair(40, 40));
  EXPECT_EQ(std::make_pair(sp[5].rate_die_5, sp[5].rate_notDie_5), std::make_pair(50, 20));

  const auto& spc = S()._spc->data;
  EXPECT_EQ(std::make_tuple(spc[0].combo_num, spc[0].rate_die, spc[0].rate_notDie), std::make_tuple(1, 100, 100));
  EXPECT_EQ(std::make_tuple(spc[1].combo_num, spc[1].rate_die, spc[1].rate_notDie), std::make_tuple(2, 20, 5));
}

}  // namespace
