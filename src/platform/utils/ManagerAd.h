#pragma once
// The game's side of the ads, for the prop and special-block features. A rewarded ad goes
// through AdsController::ShowRewardVideo and its one outcome reaches the game as a success
// flag; without an ads controller it fails at once, so input reopens either way.
// Play types: 2 (B421 prop), 3 (B43221 prop), 9 (special gold); the interstitial uses 2.
#include <functional>

namespace Manager {

class ManagerAd {
 public:
  using Result = std::function<void(bool success)>;

  static void InitData() {}
  static bool HaveRewardAd() { return true; }
  // Pauses the music for the video and resumes it once the outcome is known. The outcome
  // goes to onResult when given, else to the game screen by play type: 2 B421Result,
  // 3 B43221Result, 9 the special-gold pass MoveEnd(none, Constant::PreviousBlocks, success,
  // true).
  static void PlayRewardAd(int playType, Result onResult = {});
  // What PlayRewardAd does with an outcome it has no onResult for.
  static void DeliverToGame(int playType, bool success);
  static bool HaveInterstitialAd(bool /*isRestart*/) { return false; }
  // onClose runs when the interstitial closes, or at once when none can be shown.
  static void PlayInterstitialAd(int playType, std::function<void()> onClose = {});

  static int RewardVideoPlayType();
  static void ResetState();
};

}  // namespace Manager
