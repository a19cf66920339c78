#pragma once
// The game's side of the ads, for the prop and special-block features. A rewarded ad goes
// through AdsController::ShowRewardVideo and its one outcome reaches the game as a success
// flag; without an ads controller it fails at once, so input reopens either way.
//
// The ads sit below the game: an outcome nobody asked for by callback goes to the sink the
// game screen registers at start (SetGameSink), never to a screen this side names.
#include <functional>

namespace Manager {

class ManagerAd {
 public:
  using Result = std::function<void(bool success)>;
  // Receives the outcome of a rewarded ad that has no onResult, with its play type.
  using GameSink = std::function<void(int playType, bool success)>;

  // Play types of the rewarded ads (the interstitial uses PlayTypeB421).
  static constexpr int PlayTypeB421 = 2;
  static constexpr int PlayTypeB43221 = 3;
  static constexpr int PlayTypeSpecialGold = 9;

  static void InitData() {}
  static bool HaveRewardAd() { return true; }
  // Pauses the music for the video and resumes it once the outcome is known. The outcome
  // goes to onResult when given, else to the game sink (GamePlayDialog::RewardAdResult).
  static void PlayRewardAd(int playType, Result onResult = {});
  // What PlayRewardAd does with an outcome it has no onResult for: the sink, or one log line
  // when no game screen registered one.
  static void DeliverToGame(int playType, bool success);
  // The game screen registers itself at start and clears the sink when it goes; empty clears.
  static void SetGameSink(GameSink sink);
  static bool HaveInterstitialAd(bool /*isRestart*/) { return false; }
  // onClose runs when the interstitial closes, or at once when none can be shown.
  static void PlayInterstitialAd(int playType, std::function<void()> onClose = {});

  static int RewardVideoPlayType();
  static void ResetState();
};

}  // namespace Manager
