#include "e2e/GameFixture.h"

namespace E2E {
namespace {

using Models::Blocks;

class StartupTest : public GameFixture {};

TEST_F(StartupTest, NewRoundRisesRowsUntilTheMinimumHeightThenOpensInput) {
  Start();
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  ExpectViewsMatchModel();
}

// Not checks: frames to look at, written into $SLIDESTACK_SHOT_DIR with
// --gtest_also_run_disabled_tests: the start, a restored round, a clear in the middle of a
// turn, a gold clear.
class StartShot : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartShot, DISABLED_Screenshot) {
  draws = true;
  Start(GetParam());
  Screenshot(std::string("start_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Variants, StartShot, ::testing::Values("1", "2", "3"));

TEST_F(StartupTest, DISABLED_RestoredAndGoldScreenshots) {
  const BlockRecords board = {{4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0},
                              {2, 3, 10, 0, 2, 0}, {1, 4, 12, 0, 0, 0}, {2, 5, 16, Blocks::SpecialBronze, 0, 0},
                              {3, 2, 18, 0, 0, 0}};
  draws = true;
  StartWith(board, {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}}, 120, "3");
  Screenshot("restored");
  StartTurn(12, 3);
  RunFor(0.30);
  Screenshot("clear_mid");
  RunFor(0.45);
  Screenshot("gold_clear");
  ASSERT_TRUE(StepUntilInput());
  Screenshot("after_gold");
}

}  // namespace
}  // namespace E2E
