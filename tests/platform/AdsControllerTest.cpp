// The ads controller over scripted ad clients: one outcome per rewarded show (demo path,
// skipped, closed and rewarded in one frame, late events), "No_Ads" at start, toasts, and
// ManagerAd's outcome for the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "platform/api/InterstitialAd.h"
#include "platform/api/RewardVideoAd.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/ManagerAd.h"
#include "util/Texts.h"

namespace {

using MyApp::Api::EventArgs;
using MyApp::Api::EventSource;
using MyApp::Api::FailedEventArgs;
using MyApp::Utils::AdsController;
using MyApp::Utils::PlayerPrefsX;

// Outcomes are collected as strings in one list and compared whole, so a missing, doubled or
// misplaced report fails a test just as a wrong one does.
class Ads : public PlatformTest::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    // ManagerAd is reached through static functions, so what one test left there would carry over
    // into the next.
    Manager::ManagerAd::ResetState();
    Engine::Screen::SetSystemLanguage("English");
    Other::Texts::SetLanguage(Other::Language::English);
  }
  void TearDown() override {
    Other::Texts::ResetState();
    ControllerFixture::TearDown();
  }

  // The SDK controller and the ads controller past their first frame, the rewarded video
  // over the scripted client.
  AdsController& MakeAds() {
    MakeController();
    auto* ads = world->CreateObject("AdsController")->AddComponent<AdsController>();
    world->Step();
    // This has to follow the step: the controller's first frame builds a rewarded video of its
    // own, and the scripted one must take its place afterwards.
    ads->InitRewardedVideo(std::make_unique<MyApp::Api::RewardVideoAd>(reward, ""));
    return *ads;
  }

  // Everything the show reported, in order.
  AdsController::RewardAction OnReward() {
    // The callbacks write into the fixture's list in a fixed form, such as "reward 0" or "fail -1
    // Skipped".
    return [this](int amount) { outcomes.push_back("reward " + std::to_string(amount)); };
  }
  AdsController::FailedAction OnFail() {
    return [this](const FailedEventArgs& e) { outcomes.push_back("fail " + std::to_string(e.Code) + " " + e.Message); };
  }

  // Shared with the ad object built in MakeAds, so a test can raise SDK events here while the
  // controller listens to the same client.
  std::shared_ptr<PlatformTest::FakeRewardVideoClient> reward = std::make_shared<PlatformTest::FakeRewardVideoClient>();
  std::vector<std::string> outcomes;
};

TEST_F(Ads, ClosedWithoutARewardIsSkippedAfterTheGraceAndALateRewardIsDropped) {
  AdsController& ads = MakeAds();
  ads.ShowRewardVideo(OnReward(), OnFail());
  EXPECT_EQ(reward->shows, 1);
  reward->Close();
  world->Step();
  // Stops 0.1 s short of the grace; the 0.15 s added below ends 0.05 s past it, so the two checks
  // pin the moment of the skip from both sides.
  world->RunFor(AdsController::RewardGraceSeconds - 0.1);
  EXPECT_TRUE(outcomes.empty()) << "a reward may still come";
  EXPECT_TRUE(ads.IsRewardShowPending());
  world->RunFor(0.15);
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail -1 Skipped"});
  reward->Reward();
  reward->Close();
  // Waits out another whole grace, in case the late close had started a second countdown.
  world->RunFor(AdsController::RewardGraceSeconds + 0.1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail -1 Skipped"}) << "one outcome per show";
  EXPECT_FALSE(ads.IsRewardShowPending());
}

// Some SDKs report "closed" before "rewarded": the player watched, so the reward wins while it
// comes within the grace, and nothing more is reported after it.
TEST_F(Ads, ARewardSoonAfterTheCloseIsTheOutcome) {
  AdsController& ads = MakeAds();
  // 0.0 puts the reward in the frame right after the close, 0.9 puts it late but still inside the
  // grace. The second pass also shows that the controller accepts a new show after a finished one.
  for (const double after : {0.0, 0.9}) {
    outcomes.clear();
    ads.ShowRewardVideo(OnReward(), OnFail());
    reward->Close();
    world->Step();  // the frame of "closed" ends
    if (after > 0.0) world->RunFor(after);
    reward->Reward();
    world->Step();
    EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"}) << "rewarded " << after << " s after the frame of the close";
    // By now the grace counted from the close is over, so a skip that the reward had not cancelled
    // would show up here.
    world->RunFor(AdsController::RewardGraceSeconds + 0.1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"}) << "no Skipped after the reward";
    EXPECT_FALSE(ads.IsRewardShowPending());
  }
}

TEST_F(Ads, ClosedAndRewardedInOneFrameRewardsWithoutAFailure) {
  AdsController& ads = MakeAds();
  int closedListener = 0;
  ads.OnRewardVideoAdClosed = [&] { ++closedListener; };
  ads.ShowRewardVideo(OnReward(), OnFail());
  // No step lies between the two events, and the close comes first. A skip decided inside the
  // close handler would therefore report a failure before the reward is seen.
  reward->Close();
  reward->Reward();
  world->Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
  // The standing listener hears of the close even though the reward decided the outcome.
  EXPECT_EQ(closedListener, 1);
  // The callbacks are spent: the same events again reach no one.
  reward->Reward();
  reward->Fail("late");
  reward->Close();
  world->Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
}

TEST_F(Ads, AFailureIsTheOnlyOutcomeEvenWhenTheVideoClosesAfterIt) {
  AdsController& ads = MakeAds();
  ads.ShowRewardVideo(OnReward(), OnFail());
  reward->Fail("no fill");
  reward->Close();
  world->Step();
  // Code 0 and the text are those of the failure itself; a skip would have read "fail -1 Skipped".
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail 0 no fill"});
}

TEST_F(Ads, ANewShowEndsAnOlderOneThatHadNoOutcome) {
  AdsController& ads = MakeAds();
  std::vector<std::string> first;
  ads.ShowRewardVideo([&](int) { first.push_back("reward"); }, [&](const FailedEventArgs& e) { first.push_back(e.Message); });
  ads.ShowRewardVideo(OnReward(), OnFail());
  // Checked without a step in between: the older show is ended inside the second ShowRewardVideo
  // call, before the new callbacks can receive anything.
  EXPECT_EQ(first, std::vector<std::string>{"Skipped"});
  reward->Reward();
  world->Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
  EXPECT_EQ(first, std::vector<std::string>{"Skipped"});
}

TEST_F(Ads, DemoRewardsAfterATenthOfARealSecondAndClosesHalfASecondLater) {
  client->appInfo["demoAd"] = "y";
  AdsController& ads = MakeAds();
  int closed = 0;
  ads.OnRewardVideoAdClosed = [&] { ++closed; };
  // The scripted video is not ready, so the reward below can't depend on a loaded ad.
  reward->loaded = false;
  Engine::Time::SetTimeScale(0.0f);  // a dialog holds the game while the video runs
  ads.ShowRewardVideo(OnReward(), OnFail());
  EXPECT_EQ(reward->shows, 0) << "no SDK call in demo mode";
  // The reward is due at 0.1 s: 0.08 s is too early, and 0.05 s more makes 0.13 s. The close is
  // due half a second after the reward, at about 0.6 s, so it is absent at 0.53 s and there at
  // 0.68 s.
  world->RunFor(0.08);
  EXPECT_TRUE(outcomes.empty());
  world->RunFor(0.05);
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
  world->RunFor(0.4);
  EXPECT_EQ(closed, 0);
  world->RunFor(0.15);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"}) << "the demo's close never reports Skipped";
  // A stray SDK close after the demo finds nothing to report.
  reward->Close();
  world->Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
}

TEST_F(Ads, ADemoPresenterHoldsTheRewardUntilItIsDone) {
  client->appInfo["demoAd"] = "y";
  AdsController& ads = MakeAds();
  std::function<void(bool)> finish;
  // The presenter only stores the callback it is given, which leaves the test to decide when the
  // panel ends and whether it was watched.
  ads.DemoPresenter = [&](std::function<void(bool)> finished) { finish = std::move(finished); };
  ads.ShowRewardVideo(OnReward(), OnFail());
  ASSERT_TRUE(finish);
  // Ten times the demo's usual tenth of a second, so a reward still driven by that timer would
  // appear.
  world->RunFor(1.0);
  EXPECT_TRUE(outcomes.empty()) << "the panel is still up";
  finish(true);
  world->Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward 0"});
  EXPECT_EQ(reward->shows, 0);

  // Skipped on the panel: no reward, the show ends as a video closed early.
  outcomes.clear();
  // A second of idle time separates the shows, so that nothing the first still had due falls into
  // the second.
  world->RunFor(1.0);
  ads.ShowRewardVideo(OnReward(), OnFail());
  finish(false);
  // An answer of false takes the same way as a video closed without a reward: Skipped comes once
  // the grace is over.
  world->RunFor(AdsController::RewardGraceSeconds + 0.5);
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail -1 Skipped"});
}

TEST_F(Ads, NoAdsAtStartBuildsOnlyTheRewardedVideo) {
  // Stored before the component exists, because the controller acts on it during its first frame.
  PlayerPrefsX::SetInt(AdsController::NoAdsKey, 1);
  // MakeAds is not used here: it would replace the rewarded video with the scripted one and hide
  // what the start itself built.
  MakeController();
  auto* ads = world->CreateObject("AdsController")->AddComponent<AdsController>();
  world->Step();
  EXPECT_TRUE(ads->isAdsPurchased);
  EXPECT_EQ(ads->banner, nullptr);
  EXPECT_EQ(ads->interstitial, nullptr);
  EXPECT_EQ(ads->fullscreen, nullptr);
  ASSERT_NE(ads->rewardVideo, nullptr);

  int closed = 0;
  ads->ShowInterstitial([&] { ++closed; }, nullptr);
  EXPECT_EQ(closed, 1) << "nothing to show: onClose at once";
  ads->ShowRewardVideo(OnReward(), OnFail());
  // Code 1 with an empty message, hence the trailing space. It arrives in the call itself, without
  // waiting for a frame.
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail 1 "});
  EXPECT_EQ(client->calls.back(), "ShowToast(Reward video ad is not ready yet,0)");
}

// The player's language, which is the system's unless the player chose another.
TEST_F(Ads, ToastsFollowThePlayersLanguage) {
  AdsController& ads = MakeAds();
  Other::Texts::SetLanguage(Other::Language::Chinese);
  ads.ShowRewardVideoNotReadyToast();
  ads.ShowRewardVideoRewardedToast();
  Other::Texts::SetLanguage(Other::Language::English);
  ads.ShowRewardVideoRewardedToast();
  // The whole call list is compared, so starting the controllers must not have shown a toast
  // either.
  EXPECT_EQ(client->calls, (std::vector<std::string>{"ShowToast(广告暂未准备好,0)", "ShowToast(恭喜获得奖励,0)",
                                                     "ShowToast(Rewarded,0)"}));
}

TEST_F(Ads, InterstitialCallsItsPerShowSlotsThenTheStandingListeners) {
  AdsController& ads = MakeAds();
  auto inter = std::make_shared<PlatformTest::FakeInterstitialClient>();
  ads.RequestInterstitial(std::make_unique<MyApp::Api::InterstitialAd>(inter, ""));
  std::vector<std::string> got;
  ads.OnInterstitialAdClosed = [&] { got.push_back("standing close"); };
  ads.ShowInterstitial([&] { got.push_back("close"); }, [&] { got.push_back("click"); });
  EXPECT_EQ(inter->shows, 1);
  inter->RaiseClicked();
  inter->RaiseClosed();
  // The close reaches the slot given for this show first and the standing listener second.
  EXPECT_EQ(got, (std::vector<std::string>{"click", "close", "standing close"}));
}

TEST_F(Ads, RemoveAdsIsStoredAndHidesTheBanner) {
  AdsController& ads = MakeAds();
  auto bannerClient = std::make_shared<PlatformTest::FakeBannerClient>();
  ads.banner = std::make_unique<MyApp::Api::BannerAd>(bannerClient, MyApp::Api::AdPosition::Bottom, "");
  ads.ShowBanner(MyApp::Api::AdPosition::TopLeft);
  ads.RemoveAds();
  ads.ShowBanner();
  EXPECT_EQ(PlayerPrefsX::GetInt(AdsController::NoAdsKey), 1);
  EXPECT_TRUE(ads.IsAdRemoved());
  // After the one ShowAd the list gains nothing but HideAd, so the ShowBanner call that follows
  // RemoveAds brings no banner back.
  const std::vector<std::string> expected = {"Create(1,)", "ShowAd(2)", "HideAd", "HideAd"};
  EXPECT_EQ(bannerClient->calls, expected);
  EXPECT_EQ(ads.banner->position, MyApp::Api::AdPosition::Bottom);
}

TEST_F(Ads, ManagerAdReportsTheOutcomeOfItsVideo) {
  AdsController& ads = MakeAds();
  (void)ads;
  std::vector<bool> results;
  // No controller is passed in: ManagerAd finds the one in the world by itself, which is why the
  // test needs it only to exist.
  Manager::ManagerAd::PlayRewardAd(2, [&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(Manager::ManagerAd::RewardVideoPlayType(), 2);
  reward->Reward();
  world->Step();
  Manager::ManagerAd::PlayRewardAd(3, [&](bool ok) { results.push_back(ok); });
  reward->Close();
  // The false result needs the grace to pass, since a close alone does not yet decide the show.
  world->RunFor(AdsController::RewardGraceSeconds + 0.1);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(Ads, ManagerAdWithoutAnAdsControllerFailsAtOnce) {
  std::vector<bool> results;
  Manager::ManagerAd::PlayRewardAd(9, [&](bool ok) { results.push_back(ok); });
  // The answer comes inside the call. A game waiting for its callback would otherwise hang when
  // there is no controller.
  EXPECT_EQ(results, std::vector<bool>{false});
  int closed = 0;
  Manager::ManagerAd::PlayInterstitialAd(2, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
}

}  // namespace
