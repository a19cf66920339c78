#pragma once
// The game's side of the ads, for the prop and special-block features. A rewarded ad goes
// through AdsController::ShowRewardVideo and its one outcome reaches the caller as a
// success flag; without an ads controller it fails at once, so the caller's input reopens.
// Play types: 2 (B421 prop), 3 (B43221 prop), 9 (special gold); the interstitial uses 2.
#include <functional>

namespace Manager {

class ManagerAd {
 public:
  using Result = std::function<void(bool success)>;

  static void InitData() {}
  static bool HaveRewardAd() { return true; }
  // Pauses the music for the video and resumes it once the outcome is known.
  static void PlayRewardAd(int playType, Result onResult = {});
  static bool HaveInterstitialAd(bool /*isRestart*/) { return false; }
  // onClose runs when the interstitial closes, or at once when none can be shown.
  static void PlayInterstitialAd(int playType, std::function<void()> onClose = {});

  static int RewardVideoPlayType();
  static void ResetState();
};

}  // namespace Manager
