/*
 * Plays ads for the game with the music paused around them. PlayRewardAd wraps the caller's
 * callback so that success, failure and a missing controller all end in the same closure, which
 * resumes the music and then reports to onResult or, without one, to the sink through
 * DeliverToGame. The play type and the sink live in one file-wide state that ResetState clears.
 */
#include "platform/utils/ManagerAd.h"

#include "services/ManagerAudio.h"
#include "engine/log/Log.h"
#include "platform/utils/AdsController.h"

namespace Manager {
namespace {

struct State {
  int _rewardVideoPlayType = 0;
  ManagerAd::GameSink _gameSink;
};
State s;

}  // namespace

int ManagerAd::RewardVideoPlayType() { return s._rewardVideoPlayType; }
void ManagerAd::ResetState() { s = State{}; }

void ManagerAd::PlayRewardAd(int playType, Result onResult) {
  ManagerAudio::PauseBgm();
  s._rewardVideoPlayType = playType;
  // playType is captured, not read back from the state, so a later call that overwrites the stored
  // type cannot relabel this outcome. The music resumes before the callback, so a callback that
  // starts another ad can pause it again.
  auto finish = [playType, onResult = std::move(onResult)](bool success) {
    ManagerAudio::ResumeBgm();
    if (onResult) {
      onResult(success);
    } else {
      DeliverToGame(playType, success);
    }
  };
  MyApp::Utils::AdsController* ads = MyApp::Utils::AdsController::Instance.Get();
  if (!ads) {
    Engine::Log::Warn("ManagerAd: no ads controller; rewarded ad {} fails", playType);
    finish(false);
    return;
  }
  ads->ShowRewardVideo([finish](int) { finish(true); },
                       [finish](const MyApp::Api::FailedEventArgs&) { finish(false); });
}

void ManagerAd::SetGameSink(GameSink sink) { s._gameSink = std::move(sink); }

void ManagerAd::DeliverToGame(int playType, bool success) {
  if (!s._gameSink) {
    Engine::Log::Warn("ManagerAd: no game screen for the outcome of rewarded ad {}", playType);
    return;
  }
  // A copy: the sink may be replaced while it runs (the result restarts the round).
  const GameSink sink = s._gameSink;
  sink(playType, success);
}

void ManagerAd::PlayInterstitialAd(int /*playType*/, std::function<void()> onClose) {
  ManagerAudio::PauseBgm();
  auto closed = [onClose = std::move(onClose)] {
    ManagerAudio::ResumeBgm();
    if (onClose) onClose();
  };
  if (MyApp::Utils::AdsController* ads = MyApp::Utils::AdsController::Instance.Get()) {
    ads->ShowInterstitial(closed, nullptr);
    return;
  }
  closed();
}

}  // namespace Manager
