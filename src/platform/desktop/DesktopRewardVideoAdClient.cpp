/*
 * Plays the desktop's rewarded ad: loading only sets a flag in the next frame, and a show puts up
 * the overlay's panel and turns its end into reward, completed and closed events, or into closed
 * alone when it is skipped. Callbacks hold the client weakly, so one that outlives it does
 * nothing.
 */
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
    c->Raise(c->_onAdLoaded);
  });
}

void DesktopRewardVideoAdClient::ShowAd() {
  DesktopOverlay* overlay = DesktopOverlay::Get();
  if (overlay == nullptr) {
    Engine::Log::Warn("desktop: no world to show the rewarded video in");
    return;
  }
  std::weak_ptr<DesktopRewardVideoAdClient> self = weak_from_this();
  // The failure is posted as well, so the caller never receives it from inside its own ShowAd
  // call.
  if (!_loaded) {
    DesktopOverlay::Post([self] {
      if (auto c = self.lock()) c->RaiseFailed("no ad loaded");
    });
    return;
  }
  DesktopOverlay::Post([self] {
    if (auto c = self.lock()) {
      c->Raise(c->_onAdOpened);
      c->Raise(c->_onAdStarted);
    }
  });
  overlay->ShowAdPanel(
      _seconds,
      [self] {
        auto c = self.lock();
        if (!c) return;
        c->RaiseRewarded("demo", 1.0);
        c->Raise(c->_onAdCompleted);
        c->Raise(c->_onAdClosed);
      },
      // Skipped: closed before the end, as a phone's video the player closes early.
      [self] {
        if (auto c = self.lock()) c->Raise(c->_onAdClosed);
      });
}

}  // namespace MyApp::Desktop
