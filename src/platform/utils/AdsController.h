#pragma once
// Requests the ads once at start and shows them on request. A rewarded show ends in exactly
// one outcome: the reward callback (with 0) or the failure callback (code 1 "not ready",
// the SDK's failure, or -1 "Skipped" when the video closes without a reward). A reward is
// handed over at the end of the frame the SDK reported it in, the SDK's failure at once, and
// a skip RewardGraceSeconds of real time after the close: a reward that arrives within that
// grace after "closed" still wins. After the outcome both callbacks of that show are dropped,
// so a late SDK event never reaches a closed dialog.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/api/AdPosition.h"
#include "platform/api/BannerAd.h"
#include "platform/api/EventArgs.h"
#include "platform/api/FullScreenAd.h"
#include "platform/api/InterstitialAd.h"
#include "platform/api/RewardVideoAd.h"

namespace MyApp::Utils {

class AdsController : public Engine::Component {
 public:
  using Action = std::function<void()>;
  using RewardAction = std::function<void(int)>;
  using FailedAction = std::function<void(const Api::FailedEventArgs&)>;

  static constexpr const char* NoAdsKey = "No_Ads";
  static constexpr double DemoRewardDelay = 0.1;  // seconds of real time after the show
  static constexpr double DemoCloseDelay = 0.5;   // seconds of real time after the reward
  // How long after "closed" a reward may still arrive (real seconds) before the show counts as skipped.
  static constexpr double RewardGraceSeconds = 1.0;

  static inline Engine::Ref<AdsController> Instance;

  std::unique_ptr<Api::BannerAd> banner;
  std::unique_ptr<Api::InterstitialAd> interstitial;
  std::unique_ptr<Api::FullScreenAd> fullscreen;
  std::unique_ptr<Api::RewardVideoAd> rewardVideo;
  bool isAdsPurchased = false;

  // Something to show while a demo video "plays" (the desktop's ad panel): it calls
  // `finished(true)` when done, and the demo rewards then, or `finished(false)` when the player
  // skipped it, which ends the show as a video closed without its reward ("Skipped"). Unset,
  // the demo rewards after DemoRewardDelay.
  std::function<void(std::function<void(bool watched)> finished)> DemoPresenter;

  // Standing listeners for other code (none is set by the game).
  Action OnInterstitialAdOpened, OnInterstitialAdClosed, OnInterstitialAdClicked;
  Action OnFullScreenAdOpened, OnFullScreenAdClosed;
  Action OnRewardVideoAdOpened, OnRewardVideoAdClosed;

  void RequestBanner();
  // The interstitial and the rewarded video can be given a facade over a chosen client
  // (tests); by default they are built over the factory's client.
  void RequestInterstitial(std::unique_ptr<Api::InterstitialAd> ad = nullptr);
  void RequestFullScreen();
  void InitRewardedVideo(std::unique_ptr<Api::RewardVideoAd> ad = nullptr);
  void RequestRewardVideo();

  bool IsReady() const { return false; }
  bool IsBannerLoaded();
  bool IsInterstitialLoaded();
  bool IsFullScreenLoaded();
  bool IsRewardVideoLoaded();

  void ShowBanner();
  void ShowBanner(Api::AdPosition position);
  void HideBanner();
  // onClose runs at once when nothing can be shown.
  void ShowInterstitial(Action onClose, Action onClick);
  void ShowFullScreen(Action onClose);
  void ShowRewardVideo(RewardAction cbreward, FailedAction onfail);
  // A rewarded show has been asked for and its outcome is not handed over yet.
  bool IsRewardShowPending() const;

  static bool IsChinese();
  void ShowRewardVideoNotReadyToast();
  void ShowRewardVideoRewardedToast();

  void RemoveAds();
  bool IsAdRemoved() const { return isAdsPurchased; }
  void ShowFloatAd(int position);
  void HideFloatAd();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // One rewarded show: its callbacks and what the SDK has said about it so far.
  struct RewardShow {
    RewardAction cbReward;
    FailedAction cbFail;
    bool rewarded = false;  // the SDK (or the demo) reported a reward
    bool failed = false;    // a failure has been decided
    bool delivered = false; // the outcome has been handed over
  };

  void HandleInterstitialClosed();
  void HandleInterstitialClicked();
  void HandleFullScreenClosed();
  void HandleRewardVideoFailed(const Api::FailedEventArgs& e);
  void HandleRewardVideoRewarded(const Api::RewardEventArgs& e);
  void HandleRewardVideoClosed();
  // The closed handling of one show: at the end of the frame the standing listener, then a
  // show with no reward and no failure after the grace ends as skipped.
  void CloseShow(std::shared_ptr<RewardShow> show);
  // Starts a new show; one still waiting for its outcome is failed as skipped first.
  std::shared_ptr<RewardShow> BeginShow(RewardAction cbreward, FailedAction onfail);
  void DeliverReward(const std::shared_ptr<RewardShow>& show);
  static void DeliverFailure(const std::shared_ptr<RewardShow>& show, const Api::FailedEventArgs& e);
  static Api::FailedEventArgs Skipped();

  Action _OnInterstitialAdClosed, _OnInterstitialAdClicked, _OnFullScreenAdClosed;
  std::shared_ptr<RewardShow> _show;
};

}  // namespace MyApp::Utils
