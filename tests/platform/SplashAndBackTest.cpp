// Splash fade and hand-over to the loading scene and on to the game scene, the back button's
// twice-within-3-s rule, the top inset of Adaptation, the test scene's label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "platform/desktop/DesktopAppInfo.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/utils/Adaptation.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/AndroidBackButtonHandler.h"
#include "platform/utils/GameConfig.h"
#include "platform/utils/PlatformScenes.h"
#include "platform/utils/SplashManager.h"
#include "platform/utils/TestScene.h"
#include "util/Texts.h"

namespace {

using MyApp::Utils::PlatformScenes;
using MyApp::Utils::SdkProxyController;

class Scenes : public PlatformTest::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    Engine::Scenes::ResetState();
    Engine::Input::ResetState();
    Engine::Input::AttachTo(*world);
    PlatformScenes::Register();
    // A stand-in for the game scene: only its name matters here.
    Engine::Scenes::Register("GameScene3", [] { Engine::World::Get().CreateObject("game"); });
  }
  void TearDown() override {
    // A test may have installed a clock that reads one of its own local variables; that variable
    // is gone by now, so the source is removed before anything else runs.
    Engine::Sys::SetWallClockSource(nullptr);
    ControllerFixture::TearDown();
    Engine::Scenes::ResetState();
    Engine::Input::ResetState();
  }
  void PressBack() {
    // Both halves of the press are injected before a frame runs. The checks that follow a press
    // count on the handler having answered within the two frames stepped here.
    Engine::Input::InjectBackKey(true);
    Engine::Input::InjectBackKey(false);
    world->Step();
    world->Step();
  }
};

TEST_F(Scenes, SplashFadesInThenEntersLoadingWhichEntersTheGameScene) {
  Engine::Scenes::Load(PlatformScenes::SplashScene);
  world->Step();
  auto* splash = world->FindObjectOfType<MyApp::Utils::SplashManager>();
  ASSERT_NE(splash, nullptr);
  Engine::CanvasGroup* group = splash->CanvasGroup.Get();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->Alpha(), 0.05f);
  world->RunFor(0.5);
  // Half opacity after half a second: the fade takes about one second.
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  world->RunFor(0.6);  // full opacity; DelayTime (1 s) still to go
  EXPECT_EQ(Engine::Scenes::CurrentName(), PlatformScenes::SplashScene);
  // Brings the total to about 2.2 s: 1 s of fade, 1 s of delay, and the rest for passing through
  // the loading scene.
  world->RunFor(1.1);
  EXPECT_EQ(Engine::Scenes::CurrentName(), "GameScene3") << "through the loading scene";
  EXPECT_NE(world->Find("game"), nullptr);
  // The platform singletons came with the splash and stay.
  EXPECT_NE(SdkProxyController::Instance.Get(), nullptr);
  EXPECT_NE(MyApp::Utils::AdsController::Instance.Get(), nullptr);
  EXPECT_NE(MyApp::Utils::GameConfig::Instance.Get(), nullptr);
  // Two scene changes later there must still be exactly one controller.
  EXPECT_EQ(world->FindObjectsOfType<SdkProxyController>().size(), 1u);
}

TEST_F(Scenes, OnTheDesktopADemoVideoShowsTheAdPanelThenRewards) {
  client->appInfo["demoAd"] = "y";
  Engine::Scenes::Load(PlatformScenes::SplashScene);
  world->Step();
  auto* ads = MyApp::Utils::AdsController::Instance.Get();
  ASSERT_NE(ads, nullptr);
  int rewarded = 0;
  ads->ShowRewardVideo([&](int) { ++rewarded; }, nullptr);
  world->Step();
  auto* overlay = MyApp::Desktop::DesktopOverlay::Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsAdPanelShown());
  // Taken from the desktop settings, so the two checks below stay on either side of the video's
  // end when its length changes: 0.2 s before it and 0.2 s after.
  const double seconds = MyApp::Desktop::DesktopAppInfo::Load().rewardVideoSeconds;
  world->RunFor(seconds - 0.2);
  EXPECT_EQ(rewarded, 0);
  world->RunFor(0.4);
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(overlay->IsAdPanelShown());
}

TEST_F(Scenes, BackTwiceWithinThreeSecondsAsksToLeave) {
  std::int64_t now = 1'000'000;
  // The source reads now by reference, so adding to now moves the clock, in milliseconds, without
  // waiting.
  Engine::Sys::SetWallClockSource([&now] { return now; });
  MakeController();
  world->CreateObject("back")->AddComponent<MyApp::Utils::AndroidBackButtonHandler>();
  world->Step();
  const std::string toast =
      "ShowToast(" + Other::Texts::Get(MyApp::Utils::AndroidBackButtonHandler::PressAgainText) + ",0)";

  PressBack();
  EXPECT_EQ(client->calls, std::vector<std::string>{toast}) << "the first press only warns";
  // 2900 ms is still inside the 3000 ms window, so this press leaves.
  now += 2900;
  PressBack();
  EXPECT_EQ(client->calls.back(), "Exit");
  now += 100;  // 3.0 s after the warning: warn again
  PressBack();
  // Only 100 ms have passed since the second press, yet this one warns: the press that asked to
  // leave did not open a new window.
  EXPECT_EQ(client->calls.back(), toast);
  EXPECT_EQ(client->calls.size(), 3u);

  // Confirming with no action quits.
  client->ExitConfirm();
  world->RunFor(0.15);
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(Scenes, AdaptationMovesTheTopUiByTheTopInset) {
  struct Case {
    // The safe area is measured from the bottom, so the top inset is 1920 - (safeY + safeHeight):
    // 1920 - (40 + 1800) = 80. The last case gives 1920 - 2000 = -80, which must count as 0 and
    // not push the UI up.
    float safeY, safeHeight;
    float expectedMove;  // canvas units; the canvas is 1080 x 1920 on a 1080 x 1920 screen
  };
  // A notch of 80 px at the top and a home bar of 40 px at the bottom: the top moves by 80.
  const std::vector<Case> cases = {{40, 1800, 80}, {0, 1920, 0}, {0, 1860, 60}, {100, 1900, 0}};
  Engine::Screen::SetSize(1080, 1920);
  for (const Case& k : cases) {
    Engine::Screen::SetSafeArea({0, k.safeY, 1080, k.safeHeight});
    world->BeginBuild();
    Engine::GameObject* canvas = world->CreateObject("canvas");
    canvas->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    Engine::GameObject* top = world->CreateObject("top", canvas);
    top->SetLocalPosition({0, 900, 0});
    // Set inside the build, because the move is expected as soon as EndBuild returns, with no
    // frame stepped in between.
    canvas->AddComponent<MyApp::Utils::Adaptation>()->topUI = Engine::Ref<Engine::GameObject>(top);
    world->EndBuild();
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 900 - k.expectedMove) << k.safeY << " " << k.safeHeight;
    world->Destroy(canvas);
    world->Step();
  }
}

TEST_F(Scenes, TestSceneShowsItsGreeting) {
  Engine::Scenes::Load(PlatformScenes::TestSceneName);
  // One frame after the load the scene's object must exist and its label must be filled in.
  world->Step();
  auto* scene = world->FindObjectOfType<MyApp::Utils::TestScene>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->_text.Get()->GetText(), "Hellow WebGame");
}

}  // namespace
