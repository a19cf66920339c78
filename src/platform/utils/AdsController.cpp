/*
 * Holds the game's four kinds of ad and turns their events into callbacks. Start reads the no-ads
 * flag before any request, since the requests return early once ads are bought. Each accepted
 * rewarded video gets a RewardShow record, which the ad's events or the demo routine settle
 * through DeliverReward or DeliverFailure; its delivered flag blocks a second outcome. CloseShow
 * reports a skip only after leaving time for a late reward.
 */
#include "platform/utils/AdsController.h"

#include "data/PlayerPrefsX.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/time/Waits.h"
#include "platform/api/SdkProxy.h"
#include "platform/utils/SdkProxyController.h"
#include "platform/utils/Toast.h"
#include "util/Texts.h"

namespace MyApp::Utils {
namespace {

bool DemoAds() {
  SdkProxyController* sdk = SdkProxyController::Instance.Get();
  return sdk && sdk->IsDemoAd();
}

}  // namespace

void AdsController::Awake() {
  // Only the copy that wins the claim is kept across scene loads.
  if (!Engine::ClaimInstance(Instance, this)) return;
  Engine::DontDestroyOnLoad(GetGameObject());
}

void AdsController::Start() {
  // A missing key reads as 0, so ads stay on until RemoveAds has stored a 1.
  isAdsPurchased = PlayerPrefsX::GetInt(NoAdsKey, 0) == 1;
  RequestBanner();
  RequestInterstitial();
  RequestFullScreen();
  InitRewardedVideo();
  RequestRewardVideo();
}

void AdsController::OnDestroy() {
  // A losing duplicate is destroyed too, and it must not clear the reference to the live
  // controller.
  if (Instance.Get() == this) Instance = {};
}

// ---- requests ----

void AdsController::RequestBanner() {
  if (isAdsPurchased) return;
  banner = std::make_unique<Api::BannerAd>(Api::AdPosition::Bottom, std::string());
  banner->LoadAd();
}

void AdsController::RequestInterstitial(std::unique_ptr<Api::InterstitialAd> given) {
  if (isAdsPurchased) return;
  // A caller can hand in a ready ad; otherwise a new one is built. The handlers go on before
  // LoadAd, so an event raised during loading finds them in place.
  interstitial = given ? std::move(given) : std::make_unique<Api::InterstitialAd>(std::string());
  Api::InterstitialAd& ad = *interstitial;
  ad.OnAdOpened().Subscribe([this](const void*, const Api::EventArgs&) {
    if (OnInterstitialAdOpened) OnInterstitialAdOpened();
  });
  ad.OnAdClosed().Subscribe([this](const void*, const Api::EventArgs&) { HandleInterstitialClosed(); });
  ad.OnAdClicked().Subscribe([this](const void*, const Api::EventArgs&) { HandleInterstitialClicked(); });
  ad.LoadAd();
}

void AdsController::RequestFullScreen() {
  if (isAdsPurchased) return;
  fullscreen = std::make_unique<Api::FullScreenAd>(std::string());
  Api::FullScreenAd& ad = *fullscreen;
  ad.OnAdOpened().Subscribe([this](const void*, const Api::EventArgs&) {
    if (OnFullScreenAdOpened) OnFullScreenAdOpened();
  });
  ad.OnAdClosed().Subscribe([this](const void*, const Api::EventArgs&) { HandleFullScreenClosed(); });
  ad.LoadAd();
}

// Builds the ad and attaches its handlers but loads nothing. RequestRewardVideo does the loading
// and returns early without this object, so Start calls this one first.
void AdsController::InitRewardedVideo(std::unique_ptr<Api::RewardVideoAd> given) {
  rewardVideo = given ? std::move(given) : std::make_unique<Api::RewardVideoAd>(std::string());
  Api::RewardVideoAd& ad = *rewardVideo;
  ad.OnAdLoaded().Subscribe(
      [](const void*, const Api::EventArgs&) { Engine::Log::Info("HandleRewardVideoLoaded event received"); });
  ad.OnAdStarted().Subscribe(
      [](const void*, const Api::EventArgs&) { Engine::Log::Info("HandleRewardVideoStarted event received"); });
  ad.OnAdLeavingApplication().Subscribe([](const void*, const Api::EventArgs&) {
    Engine::Log::Info("HandleRewardVideoLeftApplication event received");
  });
  ad.OnAdOpened().Subscribe([this](const void*, const Api::EventArgs&) {
    Engine::Log::Info("HandleRewardVideoOpened event received");
    if (OnRewardVideoAdOpened) OnRewardVideoAdOpened();
  });
  ad.OnAdFailed().Subscribe([this](const void*, const Api::FailedEventArgs& e) { HandleRewardVideoFailed(e); });
  ad.OnAdRewarded().Subscribe([this](const void*, const Api::RewardEventArgs& e) { HandleRewardVideoRewarded(e); });
  ad.OnAdClosed().Subscribe([this](const void*, const Api::EventArgs&) { HandleRewardVideoClosed(); });
}

void AdsController::RequestRewardVideo() {
  if (isAdsPurchased || !rewardVideo) return;
  rewardVideo->LoadAd();
}

// ---- queries ----

bool AdsController::IsBannerLoaded() { return banner && banner->IsLoaded(); }
bool AdsController::IsInterstitialLoaded() { return interstitial && interstitial->IsLoaded(); }
bool AdsController::IsFullScreenLoaded() { return fullscreen && fullscreen->IsLoaded(); }
// Demo mode counts as loaded whatever the real ad's state, because its shows never touch that ad.
bool AdsController::IsRewardVideoLoaded() { return DemoAds() || (rewardVideo && rewardVideo->IsLoaded()); }

// ---- banner, interstitial, full screen ----

void AdsController::ShowBanner() {
  if (!banner) return;
  // The banner may have been created before the purchase, so the flag is checked again here and
  // the banner is hidden instead.
  if (isAdsPurchased) {
    banner->HideAd();
  } else {
    banner->ShowAd();
  }
}

void AdsController::ShowBanner(Api::AdPosition position) {
  if (!banner) return;
  if (isAdsPurchased) {
    banner->HideAd();
  } else {
    banner->ShowAd(position);
  }
}

void AdsController::HideBanner() {
  if (banner) banner->HideAd();
}

void AdsController::ShowInterstitial(Action onClose, Action onClick) {
  // The callbacks are stored only when an ad really goes up. In all other cases onClose runs at
  // once and onClick is dropped, so a caller can continue its flow from onClose alone.
  if (!isAdsPurchased && interstitial && interstitial->IsLoaded()) {
    _OnInterstitialAdClosed = std::move(onClose);
    _OnInterstitialAdClicked = std::move(onClick);
    interstitial->ShowAd();
    return;
  }
  if (onClose) onClose();
}

void AdsController::ShowFullScreen(Action onClose) {
  if (!isAdsPurchased && fullscreen && fullscreen->IsLoaded()) {
    _OnFullScreenAdClosed = std::move(onClose);
    fullscreen->ShowAd();
    return;
  }
  if (onClose) onClose();
}

void AdsController::HandleInterstitialClosed() {
  Engine::Log::Info("HandleInterstitialClosed event received");
  // The callback of this show runs before the general one.
  if (_OnInterstitialAdClosed) _OnInterstitialAdClosed();
  if (OnInterstitialAdClosed) OnInterstitialAdClosed();
}

void AdsController::HandleInterstitialClicked() {
  Engine::Log::Info("HandleInterstitialClicked event received");
  if (_OnInterstitialAdClicked) _OnInterstitialAdClicked();
  if (OnInterstitialAdClicked) OnInterstitialAdClicked();
}

void AdsController::HandleFullScreenClosed() {
  Engine::Log::Info("HandleFullScreenClosed event received");
  if (_OnFullScreenAdClosed) _OnFullScreenAdClosed();
  if (OnFullScreenAdClosed) OnFullScreenAdClosed();
}

// ---- rewarded video ----

Api::FailedEventArgs AdsController::Skipped() {
  Api::FailedEventArgs e;
  e.Code = -1;
  e.Message = "Skipped";
  return e;
}

bool AdsController::IsRewardShowPending() const { return _show && !_show->delivered; }

// Makes a new record the current one. Routines started for an older show hold its record through
// their own shared_ptr, so they go on to settle that show and not this one.
std::shared_ptr<AdsController::RewardShow> AdsController::BeginShow(RewardAction cbreward, FailedAction onfail) {
  if (IsRewardShowPending()) {
    // The caller of the older show must not wait for ever.
    Engine::Log::Warn("AdsController: a rewarded video was asked for while another had no outcome; "
                      "the older one is reported as skipped");
    DeliverFailure(_show, Skipped());
  }
  _show = std::make_shared<RewardShow>();
  _show->cbReward = std::move(cbreward);
  _show->cbFail = std::move(onfail);
  return _show;
}

void AdsController::DeliverReward(const std::shared_ptr<RewardShow>& show) {
  if (!show || show->delivered) return;
  // Marked as done before the callback runs: a callback that asks for the next video then finds no
  // pending show, and BeginShow does not report this one as skipped.
  show->delivered = true;
  RewardAction reward = std::move(show->cbReward);
  // A moved-from std::function has no specified value, so it is reset; dropping both callbacks
  // also frees what they captured.
  show->cbReward = nullptr;
  show->cbFail = nullptr;
  if (reward) {
    reward(0);
  } else {
    ShowRewardVideoRewardedToast();
  }
}

void AdsController::DeliverFailure(const std::shared_ptr<RewardShow>& show, const Api::FailedEventArgs& e) {
  if (!show || show->delivered) return;
  show->delivered = true;
  // Tells a failed show from a rewarded one, as delivered is set for both.
  // HandleRewardVideoRewarded reads it to drop a reward that comes too late.
  show->failed = true;
  FailedAction fail = std::move(show->cbFail);
  show->cbReward = nullptr;
  show->cbFail = nullptr;
  if (fail) fail(e);
}

// Takes one of three ways: demo mode runs its own routine, a loaded ad is shown, and otherwise the
// player sees a toast and onfail gets code 1. The last way makes no record, so a show still
// pending is left alone.
void AdsController::ShowRewardVideo(RewardAction cbreward, FailedAction onfail) {
  if (DemoAds()) {
    std::shared_ptr<RewardShow> show = BeginShow(std::move(cbreward), std::move(onfail));
    auto presented = std::make_shared<bool>(false);
    // Starts as true so that the plain timed demo, which has no presenter to report back, ends
    // with a reward. Both flags are shared because the presenter's callback and the routine
    // outlive this call.
    auto watched = std::make_shared<bool>(true);
    if (DemoPresenter) {
      DemoPresenter([presented, watched](bool done) {
        *presented = true;
        *watched = done;
      });
    }
    const bool waitForPresenter = static_cast<bool>(DemoPresenter);
    StartRoutine([this, show, presented, watched, waitForPresenter]() -> Engine::Task<> {
      if (waitForPresenter) {
        // A named awaiter: g++ 12 destroys a temporary holding captures twice inside co_await.
        Engine::WaitUntil panelDone([presented] { return *presented; });
        co_await panelDone;
      } else {
        co_await Engine::WaitForSecondsRealtime(DemoRewardDelay);
      }
      if (!*watched) {
        CloseShow(show);  // closed early: no reward, the show ends as skipped
        co_return;
      }
      // A newer request may have settled this show as skipped during the wait. Then no reward is
      // paid, but the close below still runs.
      if (!show->delivered) {
        show->rewarded = true;
        DeliverReward(show);
      }
      co_await Engine::WaitForSecondsRealtime(DemoCloseDelay);
      CloseShow(show);
    });
    return;
  }
  if (IsRewardVideoLoaded()) {
    // The record must exist before ShowAd, because the ad's handlers find the show through _show.
    BeginShow(std::move(cbreward), std::move(onfail));
    rewardVideo->ShowAd();
    return;
  }
  ShowRewardVideoNotReadyToast();
  Engine::Log::Info("Reward video ad is not ready yet");
  if (onfail) {
    Api::FailedEventArgs e;
    e.Code = 1;
    onfail(e);
  }
}

void AdsController::HandleRewardVideoFailed(const Api::FailedEventArgs& e) {
  Engine::Log::Info("HandleRewardVideoFailed event received with message: {}", e.Message);
  // The reward is paid only at the end of the frame, so a failure arriving before that must not
  // take its place.
  if (!_show || _show->rewarded) return;
  DeliverFailure(_show, e);
}

void AdsController::HandleRewardVideoRewarded(const Api::RewardEventArgs& e) {
  Engine::Log::Info("HandleRewardVideoRewarded event received for {} {}", e.Amount, e.Type);
  // Copied so that the routine below settles this show, even if a newer one has replaced _show by
  // then.
  std::shared_ptr<RewardShow> show = _show;
  if (show && show->failed) {
    Engine::Log::Warn("AdsController: a reward came after the show had already ended as failed; dropped");
    return;
  }
  // Set now although the payment waits for the end of the frame: a closed event right behind this
  // one then sees a rewarded show and reports no skip.
  if (show) show->rewarded = true;
  StartRoutine([this, show]() -> Engine::Task<> {
    co_await Engine::WaitForEndOfFrame{};
    if (show) {
      DeliverReward(show);
    } else {
      // The SDK rewarded a video the game did not ask for.
      ShowRewardVideoRewardedToast();
    }
  });
}

void AdsController::HandleRewardVideoClosed() { CloseShow(_show); }

// Announces the close at the end of the frame in each case, then looks for a missing outcome. With
// rewarded before closed, the flag is already set and the routine stops there; with closed alone,
// it waits RewardGraceSeconds and then fails the show with code -1.
void AdsController::CloseShow(std::shared_ptr<RewardShow> show) {
  Engine::Log::Info("HandleRewardVideoClosed event received");
  StartRoutine([this, show]() -> Engine::Task<> {
    co_await Engine::WaitForEndOfFrame{};
    if (OnRewardVideoAdClosed) OnRewardVideoAdClosed();
    if (!show || show->rewarded || show->failed || show->delivered) co_return;
    // Some SDKs report "closed" a little before "rewarded": a player who watched to the end
    // must not get "Skipped" for it, so a reward inside the grace is still the outcome.
    co_await Engine::WaitForSecondsRealtime(RewardGraceSeconds);
    // Read again because a reward or a failure may have come during the wait. The skip sets
    // failed, so a reward after this point is dropped.
    if (!show->rewarded && !show->failed) DeliverFailure(show, Skipped());
  });
}

// ---- toasts ----

bool AdsController::IsChinese() {
  const std::string language = Engine::Screen::SystemLanguage();
  return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

void AdsController::ShowRewardVideoNotReadyToast() {
  Toast::ShowMessage(Other::Texts::Get("ad.notReady"));
}

void AdsController::ShowRewardVideoRewardedToast() {
  Toast::ShowMessage(Other::Texts::Get("ad.rewarded"));
}

// ---- remove ads, float ad ----

void AdsController::RemoveAds() {
  // The flag stops new requests and shows in this run, and the stored 1 is what Start reads in the
  // next. A banner already on screen needs the explicit hide at the end.
  isAdsPurchased = true;
  PlayerPrefsX::SetInt(NoAdsKey, 1);
  if (SdkProxyController* sdk = SdkProxyController::Instance.Get()) sdk->UpdateUserData(NoAdsKey, 1, nullptr);
  HideBanner();
}

void AdsController::ShowFloatAd(int position) { Api::SdkProxy::Instance().ShowFloatAd(position); }
void AdsController::HideFloatAd() { Api::SdkProxy::Instance().HideFloatAd(); }

}  // namespace MyApp::Utils
