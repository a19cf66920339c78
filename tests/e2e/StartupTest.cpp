#include "TurnFixture.h"

namespace E2E {
namespace {

class StartupTest : public TurnTest {};

TEST_F(StartupTest, NewRoundRisesRowsUntilTheMinimumHeightThenOpensInput) {
  Start();
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  ExpectViewsMatchModel();
}

// Not a check: writes frames to look at, into $SLIDESTACK_SHOT_DIR (default /tmp), with
// --gtest_also_run_disabled_tests: the start, a clear in the middle of a turn, a gold clear,
// a restored round.
TEST_F(StartupTest, DISABLED_Screenshots) {
  const char* env = getenv("SLIDESTACK_SHOT_DIR");
  const std::string dir = env ? env : "/tmp";
  Start("3", true);
  _runner->SaveScreenshot(dir + "/start.png");
  _runner.reset();
  _world.reset();
  ResetStatics();
  Engine::SettingsStore::OpenCurrent(_dir / "shots.db");
  const Records gold = {{4, 1, 0, Blocks::SpecialGold, 0, 0}, {3, 2, 4, 0, 0, 0}, {2, 3, 8, 0, 0, 0},
                        {2, 3, 10, 0, 2, 0}, {1, 4, 12, 0, 0, 0}, {2, 5, 16, Blocks::SpecialBronze, 0, 0},
                        {3, 2, 18, 0, 0, 0}};
  StartWith(gold, {{{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}}}, 120, "3", {}, true);
  _runner->SaveScreenshot(dir + "/restored.png");
  Move(3, 12);
  _runner->RunFor(0.30);
  _runner->SaveScreenshot(dir + "/clear_mid.png");
  _runner->RunFor(0.45);
  _runner->SaveScreenshot(dir + "/gold_clear.png");
  ASSERT_TRUE(StepUntilInput());
  _runner->SaveScreenshot(dir + "/after_gold.png");
}

}  // namespace
}  // namespace E2E
