#include "platform/utils/ManagerAd.h"

#include "board/Constant.h"
#include "data/audio/ManagerAudio.h"
#include "engine/log/Log.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "platform/utils/AdsController.h"

namespace Manager {
namespace {

struct State {
  int _rewardVideoPlayType = 0;
};
State s;

}  // namespace

int ManagerAd::RewardVideoPlayType() { return s._rewardVideoPlayType; }
void ManagerAd::ResetState() { s = State{}; }

void ManagerAd::PlayRewardAd(int playType, Result onResult) {
  ManagerAudio::PauseBgm();
  s._rewardVideoPlayType = playType;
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

void ManagerAd::DeliverToGame(int playType, bool success) {
  UI::GamePlayDialog* screen = UI::SceneScripts::GamePlayScript();
  if (!screen) {
    Engine::Log::Warn("ManagerAd: no game screen for the outcome of rewarded ad {}", playType);
    return;
  }
  const UI::GamePlayDialog::RewardResult result{success, std::nullopt};
  switch (playType) {
    case 2: screen->B421Result(result); break;
    case 3: screen->B43221Result(result); break;
    case 9: screen->MoveEnd(std::nullopt, Models::Constant::PreviousBlocks, success, true); break;
    default: Engine::Log::Warn("ManagerAd: rewarded ad {} has no game result; dropped", playType); break;
  }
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
