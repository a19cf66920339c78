#include "platform/desktop/DesktopRewardVideoAdClient.h"

#include "engine/log/Log.h"
#include "platform/desktop/DesktopOverlay.h"

namespace MyApp::Desktop {

DesktopRewardVideoAdClient::DesktopRewardVideoAdClient(double seconds) : _seconds(seconds) {}

void DesktopRewardVideoAdClient::LoadAd() {
  std::weak_ptr<DesktopRewardVideoAdClient> self = weak_from_this();
  DesktopOverlay::Post([self] {
    auto c = self.lock();
    if (!c) return;
    c->_loaded = true;
    c->_onAdLoaded.Raise(c.get(), Api::EventArgs::Empty);
  });
}

void DesktopRewardVideoAdClient::ShowAd() {
  DesktopOverlay* overlay = DesktopOverlay::Get();
  if (overlay == nullptr) {
    Engine::Log::Warn("desktop: no world to show the rewarded video in");
    return;
  }
  std::weak_ptr<DesktopRewardVideoAdClient> self = weak_from_this();
  if (!_loaded) {
    DesktopOverlay::Post([self] {
      Api::FailedEventArgs e;
      e.Message = "no ad loaded";
      if (auto c = self.lock()) c->_onAdFailed.Raise(c.get(), e);
    });
    return;
  }
  DesktopOverlay::Post([self] {
    if (auto c = self.lock()) {
      c->_onAdOpened.Raise(c.get(), Api::EventArgs::Empty);
      c->_onAdStarted.Raise(c.get(), Api::EventArgs::Empty);
    }
  });
  overlay->ShowAdPanel(_seconds, [self] {
    auto c = self.lock();
    if (!c) return;
    Api::RewardEventArgs reward;
    reward.Type = "demo";
    reward.Amount = 1.0;
    c->_onAdRewarded.Raise(c.get(), reward);
    c->_onAdCompleted.Raise(c.get(), Api::EventArgs::Empty);
    c->_onAdClosed.Raise(c.get(), Api::EventArgs::Empty);
  });
}

}  // namespace MyApp::Desktop
