// The desktop build's SDK: app facts from assets/, the exit question, toasts and the rewarded
// "ad" drawn in the game window, the services it lacks answered with failures a frame later.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsX.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/MyAppClientFactory.h"
#include "platform/api/InterstitialAd.h"
#include "platform/api/RewardVideoAd.h"
#include "platform/api/SdkProxy.h"
#include "platform/desktop/DesktopAppInfo.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/desktop/DesktopRewardVideoAdClient.h"
#include "platform/desktop/DesktopSdkProxyClient.h"
#include "services/LocalText.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

namespace {

using MyApp::Api::EventArgs;
using MyApp::Api::FailedEventArgs;
using MyApp::Desktop::DesktopAppInfo;
using MyApp::Desktop::DesktopOverlay;
using MyApp::Desktop::DesktopSdkProxyClient;
using MyApp::Utils::PlayerPrefsX;

TEST(DesktopAppInfo, TheShippedFileTurnsDemoAdsOn) {
  const DesktopAppInfo info = DesktopAppInfo::Load();
  EXPECT_EQ(info.appInfo.at("demoAd"), "y");
  EXPECT_EQ(info.config, "{}");
  EXPECT_EQ(info.designer, "{}") << "designer overrides are absent unless a designer sets them";
  EXPECT_EQ(info.channel, "desktop");
  // Only the sign is checked, so raising the version in the shipped file does not break the test.
  EXPECT_GT(info.versionCode, 0);
}

TEST(DesktopAppInfo, BadFilesKeepTheBuiltInValues) {
  // Each row has one thing wrong and must cost exactly one warning: no JSON at all, a root that is
  // not an object, a field of the wrong type, or a number too large for an int. The last row is an
  // empty object, where absent fields are normal and log nothing.
  struct Case {
    const char* text;
    int warnings;
  } cases[] = {{"", 1}, {"[1]", 1}, {"{\"versionCode\":\"7\"}", 1}, {"{\"versionCode\":1e20}", 1},
               {"{\"appInfo\":[]}", 1}, {"{\"config\":\"{}\"}", 1}, {"{\"rewardVideoSeconds\":null}", 1},
               {"{\"designer\":[]}", 1}, {"{}", 0}};
  for (const auto& c : cases) {
    // A new capture per row, so the warnings of one row are not counted in the next.
    Engine::Log::Capture capture;
    const DesktopAppInfo info = DesktopAppInfo::Parse(c.text);
    EXPECT_EQ(info.versionCode, 1) << c.text;
    EXPECT_EQ(info.appInfo.at("demoAd"), "y") << c.text;
    EXPECT_EQ(info.config, "{}") << c.text;
    EXPECT_EQ(info.designer, "{}") << c.text;
    EXPECT_EQ(static_cast<int>(capture.Lines().size()), c.warnings) << c.text;
  }
  // A mix of valid fields and two that need correcting: the appInfo entry "bad" is a number, not a
  // string, and 900 seconds is beyond the limit.
  const DesktopAppInfo good = DesktopAppInfo::Parse(
      "{\"versionCode\":12,\"config\":{\"r_amount\":2},\"designer\":{\"B421Switch\":true},\"appInfo\":{\"help\":\"true\",\"bad\":1},\"rewardVideoSeconds\":900}");
  EXPECT_EQ(good.versionCode, 12);
  // Objects are kept as JSON text, the form in which GetConfig hands them on.
  EXPECT_EQ(good.config, "{\"r_amount\":2}");
  EXPECT_EQ(good.designer, "{\"B421Switch\":true}");
  EXPECT_EQ(good.appInfo.count("demoAd"), 0u);  // the file's appInfo replaces the built-in one
  EXPECT_EQ(good.appInfo.at("help"), "true");
  // Only the bad entry is dropped; its neighbour "help" survives.
  EXPECT_EQ(good.appInfo.count("bad"), 0u);
  // The 900 from the file is cut down to 30 instead of being refused.
  EXPECT_DOUBLE_EQ(good.rewardVideoSeconds, 30.0);
}

class DesktopClient : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    PlayerPrefsX::ResetState();
    // Clears a client left in the facade by an earlier test, so the next use of the facade starts
    // afresh.
    MyApp::Api::SdkProxy::ResetState();
    world = std::make_unique<Engine::World>();
    client = std::make_shared<DesktopSdkProxyClient>();
  }
  void TearDown() override {
    // The client goes before the world in whose frames its answers are delivered.
    client.reset();
    MyApp::Api::SdkProxy::ResetState();
    world.reset();
    PlayerPrefsX::ResetState();
    // Takes the in-memory store away last, after the preferences that use it have been reset.
    Engine::SettingsStore::SetCurrent(nullptr);
  }

  std::unique_ptr<Engine::World> world;
  std::shared_ptr<DesktopSdkProxyClient> client;
};

TEST_F(DesktopClient, TheFactoryPicksItWithoutAJvm) {
  EXPECT_FALSE(MyApp::MyAppClientFactory::UsesJava());
  // The cast gives null for any other kind of client, so this checks the type and not just that a
  // client exists.
  EXPECT_NE(dynamic_cast<DesktopSdkProxyClient*>(MyApp::MyAppClientFactory::GetSdkProxyClient().get()), nullptr);
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetAppInfo("demoAd", ""), "y");
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetConfig(), "{}");
  // The desktop draws its own help and privacy pages, so it offers both; no terms page.
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetAppInfo("help", "false"), "true");
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetAppInfo("privacy", "false"), "true");
  EXPECT_EQ(MyApp::Api::SdkProxy::Instance().GetAppInfo("protocol", "false"), "false");
}

TEST_F(DesktopClient, ExitAsksAndTheAnswerComesBackAsItsEvent) {
  std::vector<std::string> seen;
  client->OnExitConfirm().Subscribe([&](const void* s, const EventArgs&) {
    // Listeners get the client as the sender, not the overlay that drew the question.
    EXPECT_EQ(s, client.get());
    seen.push_back("confirm");
  });
  client->OnExitCancel().Subscribe([&](const void*, const EventArgs&) { seen.push_back("cancel"); });

  client->Exit();
  DesktopOverlay* overlay = DesktopOverlay::Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsExitConfirmShown());
  // The answer is raised inside this call; no frame is needed before the list is checked.
  overlay->AnswerExit(false);
  EXPECT_FALSE(overlay->IsExitConfirmShown());
  EXPECT_EQ(seen, std::vector<std::string>{"cancel"});

  // Asked twice while open: one question, one answer.
  client->Exit();
  client->Exit();
  // The path follows the names of the overlay's objects, so renaming one of them breaks this
  // lookup.
  Engine::GameObject* quit = overlay->GetGameObject()->FindChild("exitConfirm/panel/quit");
  ASSERT_NE(quit, nullptr);
  // Clicks the real button instead of calling AnswerExit, which proves that the button is wired to
  // the answer.
  quit->GetComponent<Engine::Button>()->Click();
  // One click closes the question, and the list gains a confirm for each of the two Exit calls,
  // after the cancel from before.
  EXPECT_EQ(seen, (std::vector<std::string>{"cancel", "confirm", "confirm"}));
  EXPECT_FALSE(overlay->IsExitConfirmShown());
}

TEST_F(DesktopClient, TheBackKeySaysNoToTheQuestionAndSkipsTheAdBeforeAnyPage) {
  std::vector<std::string> seen;
  client->OnExitCancel().Subscribe([&](const void*, const EventArgs&) { seen.push_back("cancel"); });
  client->Exit();
  // The result tells whether the key was used up; false means that nothing was open to take it.
  EXPECT_TRUE(Manager::ManagerDialog::HandleBackKey());
  EXPECT_FALSE(DesktopOverlay::Get()->IsExitConfirmShown());
  EXPECT_EQ(seen, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(Manager::ManagerDialog::HandleBackKey()) << "nothing is left to close";

  bool skipped = false;
  // Passing a skip callback is what makes the ad skippable; the call further down leaves it out.
  DesktopOverlay::Get()->ShowAdPanel(3.0, nullptr, [&] { skipped = true; });
  EXPECT_TRUE(Manager::ManagerDialog::HandleBackKey());
  EXPECT_TRUE(skipped);
  // An ad that may not be skipped is sat out: the key is taken, the ad stays.
  DesktopOverlay::Get()->ShowAdPanel(3.0, nullptr);
  EXPECT_TRUE(Manager::ManagerDialog::HandleBackKey());
  EXPECT_TRUE(DesktopOverlay::Get()->IsAdPanelShown());
  // Runs past the 3 s of the panel, which then closes by itself and stops taking the key.
  world->RunFor(3.1);
  EXPECT_FALSE(Manager::ManagerDialog::HandleBackKey());
  Manager::ManagerDialog::ResetState();
}

TEST_F(DesktopClient, PayFailsNextFrameAndClearsItsRecordFirst) {
  // Starts as true so that only the listener can make it false; if the event never came, the check
  // below would fail.
  bool recordAtEvent = true;
  FailedEventArgs got;
  client->OnPayFailure().Subscribe([&](const void*, const FailedEventArgs& e) {
    recordAtEvent = PlayerPrefsX::HasKey("payId");
    got = e;
  });
  client->Pay(7, "gold", "Gold", 600);
  EXPECT_TRUE(PlayerPrefsX::HasKey("payId"));
  // Still the default code, so nothing was raised inside Pay itself. A caller can finish its own
  // work before the failure arrives.
  EXPECT_EQ(got.Code, 0);  // not yet
  world->Step();
  // The record was already gone when the listener ran, so a listener may start a new payment
  // without the old record in its way.
  EXPECT_FALSE(recordAtEvent);
  EXPECT_EQ(got.Code, -1);
  EXPECT_FALSE(got.Message.empty());
}

TEST_F(DesktopClient, ServicesItLacksAnswerOnceInALaterFrame) {
  std::vector<std::string> seen;
  client->OnLoginFailure().Subscribe([&](const void*, const FailedEventArgs&) { seen.push_back("loginFailure"); });
  client->OnLogout().Subscribe([&](const void*, const EventArgs&) { seen.push_back("logout"); });
  client->OnExcodeFailure().Subscribe([&](const void*, const FailedEventArgs&) { seen.push_back("excodeFailure"); });
  client->OnCheckSensitiveSuccess().Subscribe([&](const void*, const EventArgs&) { seen.push_back("sensitive"); });
  client->Login();
  client->Logout();
  client->ExCode("AB");
  client->CheckSensitive("w");
  EXPECT_TRUE(seen.empty());
  world->Step();
  // The answers come in the order of the calls, all in the one frame that follows.
  EXPECT_EQ(seen, (std::vector<std::string>{"loginFailure", "logout", "excodeFailure", "sensitive"}));
  world->Step();
  // A further frame adds nothing, so each answer is given once.
  EXPECT_EQ(seen.size(), 4u);
  // An answer for a client that is gone is dropped.
  client->Login();
  // Drops the client while its answer is still waiting; the step must neither deliver that answer
  // nor touch the destroyed client.
  client.reset();
  world->Step();
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(DesktopClient, ToastsShowForAndroidsShortAndLongTimes) {
  // The second argument is Android's toast length: 0 is short, which lasts 2 s, and 1 is long,
  // which lasts 3.5 s. The checks sit 0.1 s on either side: 1.9 and 2.1, then 3.4 and 3.6.
  client->ShowToast("再按一次退出", 0);
  DesktopOverlay* overlay = DesktopOverlay::Get();
  ASSERT_TRUE(overlay->IsToastShown());
  EXPECT_EQ(overlay->ToastText(), "再按一次退出");
  world->RunFor(1.9);
  EXPECT_TRUE(overlay->IsToastShown());
  world->RunFor(0.2);
  EXPECT_FALSE(overlay->IsToastShown());

  client->ShowToast("Rewarded", 1);
  world->RunFor(3.4);
  EXPECT_TRUE(overlay->IsToastShown());
  world->RunFor(0.2);
  EXPECT_FALSE(overlay->IsToastShown());
}

TEST_F(DesktopClient, BannersInterstitialsAndFullScreenAdsAreQuiet) {
  MyApp::Api::InterstitialAd interstitial("");
  int events = 0;
  interstitial.OnAdLoaded().Subscribe([&](const void*, const EventArgs&) { ++events; });
  interstitial.LoadAd();
  world->Step();
  // Loading is accepted but never completes, so callers that ask IsLoaded first simply show
  // nothing.
  EXPECT_FALSE(interstitial.IsLoaded());
  interstitial.ShowAd();
  world->Step();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(DesktopOverlay::Get()->IsAdPanelShown());
}

TEST_F(DesktopClient, ARewardedVideoShowsItsPanelThenRewardsEvenWhileTheGameIsPaused) {
  MyApp::Api::RewardVideoAd video("");
  std::vector<std::string> seen;
  // The name is copied into the listener because the parameter is gone once note returns; the list
  // is captured by reference so that all listeners share it.
  auto note = [&](const char* name) { return [&seen, name](const void*, const EventArgs&) { seen.push_back(name); }; };
  video.OnAdLoaded().Subscribe(note("loaded"));
  video.OnAdOpened().Subscribe(note("opened"));
  video.OnAdStarted().Subscribe(note("started"));
  video.OnAdCompleted().Subscribe(note("completed"));
  video.OnAdClosed().Subscribe(note("closed"));
  video.OnAdRewarded().Subscribe([&](const void*, const MyApp::Api::RewardEventArgs& e) {
    // Gives "demo:1" for a reward of type "demo" and amount 1.
    seen.push_back(e.Type + ":" + std::to_string(static_cast<int>(e.Amount)));
  });
  EXPECT_FALSE(video.IsLoaded());
  video.LoadAd();
  // Loading is answered in the next frame, not inside LoadAd.
  world->Step();
  EXPECT_TRUE(video.IsLoaded());

  // A game usually stops its time during an ad, so the panel has to count real time or it would
  // never end.
  Engine::Time::SetTimeScale(0.0f);
  video.ShowAd();
  DesktopOverlay* overlay = DesktopOverlay::Get();
  EXPECT_TRUE(overlay->IsAdPanelShown());
  // 2.9 s is just short of the 3 s panel and must bring no reward; the further 0.2 s makes 3.1 s
  // and ends it.
  world->RunFor(2.9);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "started"}));
  EXPECT_TRUE(overlay->IsAdPanelShown());
  world->RunFor(0.2);
  EXPECT_FALSE(overlay->IsAdPanelShown());
  // The reward comes before "completed" and "closed", so a listener that treats a close without a
  // reward as a skip already has it.
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "started", "demo:1", "completed", "closed"}));
  EXPECT_TRUE(video.IsLoaded());  // a desktop "ad" is always at hand
  // This fixture's TearDown does not reset the time scale, so a world left paused would reach
  // later tests.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(DesktopClient, ARewardedVideoSkippedOnItsPanelClosesWithoutItsReward) {
  MyApp::Api::RewardVideoAd video("");
  std::vector<std::string> seen;
  auto note = [&](const char* name) { return [&seen, name](const void*, const EventArgs&) { seen.push_back(name); }; };
  video.OnAdOpened().Subscribe(note("opened"));
  video.OnAdCompleted().Subscribe(note("completed"));
  video.OnAdClosed().Subscribe(note("closed"));
  video.OnAdRewarded().Subscribe([&](const void*, const MyApp::Api::RewardEventArgs&) { seen.push_back("rewarded"); });
  video.LoadAd();
  world->Step();
  video.ShowAd();
  world->RunFor(1.0);
  DesktopOverlay* overlay = DesktopOverlay::Get();
  ASSERT_TRUE(overlay->IsAdPanelShown());
  Engine::GameObject* skip = overlay->GetGameObject()->FindChild("rewardVideo/panel/skip");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->ActiveInHierarchy());
  skip->GetComponent<Engine::Button>()->Click();
  EXPECT_FALSE(overlay->IsAdPanelShown());
  // One second was played before the skip, so this reaches 4 s in total, past the 3 s at which an
  // uncancelled countdown would have paid the reward.
  world->RunFor(3.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "closed"})) << "no reward, and nothing more once skipped";
  // A panel shown by someone who cannot take a skip offers none.
  overlay->ShowAdPanel(3.0, nullptr);
  // The same button object is kept between shows and switched off here, so the pointer found
  // earlier is still good.
  EXPECT_FALSE(skip->ActiveInHierarchy());
  // Lets the unskippable panel run out, as nothing else can close it.
  world->RunFor(3.1);
}

// The exit question and the "ad" speak the player's language, the count-down included, and a
// switch while they show re-texts them.
TEST_F(DesktopClient, TheQuestionAndTheAdSpeakThePlayersLanguage) {
  Other::Texts::ResetState();
  Other::Texts::SetLanguage(Other::Language::Chinese);
  DesktopOverlay* overlay = DesktopOverlay::Get();
  Engine::GameObject* root = overlay->GetGameObject();
  // A wrong path gives "(none)", so the comparison fails with a readable message instead of a
  // crash on a null object.
  auto text = [root](const char* path) {
    Engine::GameObject* go = root->FindChild(path);
    return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("(none)");
  };
  overlay->ShowExitConfirm(nullptr, nullptr);
  EXPECT_EQ(text("exitConfirm/panel/ribbon/title"), "要退出游戏吗？");
  EXPECT_EQ(text("exitConfirm/panel/quit/caption"), "退出");
  overlay->AnswerExit(false);
  // The skip callback does nothing, but it has to be there for the Skip button, whose caption is
  // read below.
  overlay->ShowAdPanel(3.0, nullptr, [] {});
  EXPECT_EQ(text("rewardVideo/panel/ribbon/title"), "广告");
  EXPECT_EQ(text("rewardVideo/panel/countdown"), "3 秒后获得奖励");
  EXPECT_EQ(text("rewardVideo/panel/ring/seconds"), "3");
  // Remaining time is rounded up: after 1.2 s there are 1.8 s left, shown as 2. One more second
  // leaves 0.8 s, shown as 1.
  world->RunFor(1.2);
  EXPECT_EQ(text("rewardVideo/panel/countdown"), "2 秒后获得奖励");
  Other::Texts::SetLanguage(Other::Language::English);
  // Done while the ad is up: the new text must carry the current count of 2, not the 3 it began
  // with.
  Other::LocalText::RetextAll(*world);
  EXPECT_EQ(text("rewardVideo/panel/countdown"), "Reward in 2 s");
  EXPECT_EQ(text("rewardVideo/panel/line"), "Your reward is on its way");
  EXPECT_EQ(text("rewardVideo/panel/skip/caption"), "Skip");
  world->RunFor(1.0);
  EXPECT_EQ(text("rewardVideo/panel/countdown"), "Reward in 1 s");
  // Closes the ad before its time is over, so the exit question is read with no ad left open.
  overlay->SkipAd();
  overlay->ShowExitConfirm(nullptr, nullptr);
  EXPECT_EQ(text("exitConfirm/panel/ribbon/title"), "Quit Slidestack?");
  EXPECT_EQ(text("exitConfirm/panel/cancel/caption"), "Cancel");
  overlay->AnswerExit(false);
  Other::Texts::ResetState();
}

// What the player sees: the game's own dialog look (pink ribbon, blue and green buttons, the
// gold count-down ring) in front of everything.
TEST(DesktopOverlayPicture, TheQuestionAndTheAdAreDrawnInTheGamesLookInFront) {
  Engine::World world;
  Engine::HeadlessRunner runner(world, 540, 960);
  world.CreateObject("background");
  // Reads one pixel of the rendered frame. Rows are pitch bytes apart, which may be more than the
  // width times 4, and SDL_GetRGBA uses the frame's own format, so the channel order in memory
  // does not matter.
  auto pixel = [&](int x, int y) {
    auto frame = runner.Backend().ReadPixels();
    const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
    std::uint32_t value = 0;
    std::memcpy(&value, p, 4);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, frame->format, &r, &g, &b, &a);
    return std::array<int, 3>{r, g, b};
  };
  // Pictures are saved only when this variable is set; the colour checks run either way.
  const char* out = std::getenv("SLIDESTACK_SHOT_DIR");
  for (const Other::Language language : {Other::Language::Chinese, Other::Language::English}) {
    Other::Texts::SetLanguage(language);
    const std::string suffix = std::string("-") + std::string(Other::Texts::Code(language)) + ".png";
    DesktopOverlay::Get()->ShowAdPanel(3.0, nullptr, [] {});
    runner.Step();
    ASSERT_TRUE(runner.Render());
    // At half scale: the ring's gold rim 83 units right of its centre (0, -190).
    const auto ring = pixel(270 + 41, 480 + 95);
    EXPECT_GT(ring[0], 200);
    EXPECT_GT(ring[1], 140);
    EXPECT_LT(ring[2], 140);
    // The screen's blue-purple left of its play button (its centre is 260 units up).
    const auto video = pixel(270 - 110, 480 - 130);
    EXPECT_GT(video[2], 180);
    EXPECT_LT(video[1], 140);
    // The language code in the name keeps the second pass from overwriting the pictures of the
    // first.
    if (out) runner.SaveScreenshot(std::string(out) + "/desktop-ad" + suffix);
    DesktopOverlay::Get()->SkipAd();

    // The exit question over a toast: quit (blue) left, cancel (green) right, 282 units down.
    DesktopOverlay::Get()->ShowToast(Other::Texts::Get("ad.notReady"), 2.0);
    DesktopOverlay::Get()->ShowExitConfirm(nullptr, nullptr);
    runner.Step();
    ASSERT_TRUE(runner.Render());
    // 282 units down are 141 pixels, so both buttons are sampled in row 621, at columns 110 and
    // 430.
    const auto quit = pixel(270 - 100 - 60, 480 + 141);
    // Channels are compared with each other instead of with exact values, which leaves room for
    // shading and filtering.
    EXPECT_GT(quit[2], quit[0] + 60);
    const auto cancel = pixel(270 + 100 + 60, 480 + 141);
    EXPECT_GT(cancel[1], cancel[0] + 40);
    EXPECT_GT(cancel[1], cancel[2] + 40);
    // The ribbon's pink beside its title (432 units above the panel's centre, 20 below the middle).
    const auto ribbon = pixel(270 - 140, 480 - 206);
    EXPECT_GT(ribbon[0], 180);
    EXPECT_GT(ribbon[2], 130);
    EXPECT_LT(ribbon[1], 140);
    if (out) runner.SaveScreenshot(std::string(out) + "/desktop-exit" + suffix);
    DesktopOverlay::Get()->AnswerExit(false);
    // Longer than the 2 s toast, so it is gone before the next language is drawn.
    runner.RunFor(2.5);
  }
  // Puts back the language state that the loop changed, since it is shared by the whole process.
  Other::Texts::ResetState();
}

}  // namespace
