#include "TurnFixture.h"

namespace E2E {
namespace {

class StartupTest : public TurnTest {};

TEST_F(StartupTest, NewRoundRisesRowsUntilTheMinimumHeightThenOpensInput) {
  Start();
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  ExpectViewsMatchModel();
}

// Not checks: frames to look at, written into $SLIDESTACK_SHOT_DIR (default /tmp) with
// --gtest_also_run_disabled_tests: the start, a restored round, a clear in the middle of a
// turn, a gold clear.
std::string ShotDir() {
  const char* env = getenv("SLIDESTACK_SHOT_DIR");
  return env ? env : "/tmp";
}

class StartShot : public TurnTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartShot, DISABLED_Screenshot) {
  Start(GetParam(), true);
  _runner->SaveScreenshot(ShotDir() + "/start_" + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Variants, StartShot, ::testing::Values("1", "2", "3"));

TEST_F(StartupTest, DISABLED_RestoredAndGoldScreenshots) {
  const Records board = {{4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0},
                         {2, 3, 10, 0, 2, 0}, {1, 4, 12, 0, 0, 0}, {2, 5, 16, Blocks::SpecialBronze, 0, 0},
                         {3, 2, 18, 0, 0, 0}};
  StartWith(board, {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}}, 120, "3", {}, true);
  _runner->SaveScreenshot(ShotDir() + "/restored.png");
  Move(3, 12);
  _runner->RunFor(0.30);
  _runner->SaveScreenshot(ShotDir() + "/clear_mid.png");
  _runner->RunFor(0.45);
  _runner->SaveScreenshot(ShotDir() + "/gold_clear.png");
  ASSERT_TRUE(StepUntilInput());
  _runner->SaveScreenshot(ShotDir() + "/after_gold.png");
}

}  // namespace
}  // namespace E2E
