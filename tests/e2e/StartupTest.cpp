#include "TurnFixture.h"

namespace E2E {
namespace {

class StartupTest : public TurnTest {};

TEST_F(StartupTest, NewRoundRisesRowsUntilTheMinimumHeightThenOpensInput) {
  Start();
  EXPECT_GE(Blocks::GetHangNum(), Blocks::GetMaxHangNumByScore(0));
  ExpectViewsMatchModel();
}

// Not a check: writes the frames to look at (SLIDESTACK_SHOT_DIR=/tmp ... --gtest_also_run_disabled_tests).
TEST_F(StartupTest, DISABLED_Screenshots) {
  const char* dir = getenv("SLIDESTACK_SHOT_DIR");
  _world = std::make_unique<Engine::World>();
  _runner = std::make_unique<Engine::HeadlessRunner>(*_world, 1080, 1920, true);
  UI::GameScene::Register();
  Engine::Scenes::Load(UI::GameScene::SceneName);
  ASSERT_TRUE(StepUntilInput());
  _runner->SaveScreenshot(std::string(dir ? dir : "/tmp") + "/start.png");
}

}  // namespace
}  // namespace E2E
