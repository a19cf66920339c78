#pragma once
// The shape every ad facade shares (BannerAd, InterstitialAd, FullScreenAd, RewardVideoAd): it
// owns one client of its format, from MyAppClientFactory or given (tests; null: none),
// re-raises the client's events with the facade as sender, and hands load, query and show to
// the client. Without a client IsLoaded is false and the rest does nothing. A facade adds its
// format's own events (Forward) and calls.
#include <memory>
#include <string>
#include <utility>

#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"
#include "platform/api/EventRelay.h"

namespace MyApp::Api {

template <typename ClientType>
class AdFacade {
 public:
  AdFacade(const AdFacade&) = delete;
  AdFacade& operator=(const AdFacade&) = delete;

  Event<EventArgs>& OnAdLoaded() { return _onAdLoaded; }
  Event<FailedEventArgs>& OnAdFailed() { return _onAdFailed; }
  Event<EventArgs>& OnAdOpened() { return _onAdOpened; }
  Event<EventArgs>& OnAdClosed() { return _onAdClosed; }
  Event<EventArgs>& OnAdLeavingApplication() { return _onAdLeavingApplication; }

  void LoadAd() {
    if (_client) _client->LoadAd();
  }
  bool IsLoaded() { return _client && _client->IsLoaded(); }
  void ShowAd() {
    if (_client) _client->ShowAd();
  }

  ClientType* Client() const { return _client.get(); }

  std::string adUnitId;

 protected:
  AdFacade(std::shared_ptr<ClientType> client, std::string unitId)
      : adUnitId(std::move(unitId)), _client(std::move(client)) {}
  ~AdFacade() = default;

  // After the client was created: its five shared events reach the facade's.
  void ForwardSharedEvents() {
    Forward(_client->OnAdLoaded(), _onAdLoaded);
    Forward(_client->OnAdFailed(), _onAdFailed);
    Forward(_client->OnAdOpened(), _onAdOpened);
    Forward(_client->OnAdClosed(), _onAdClosed);
    Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
  }
  template <typename T>
  void Forward(Event<T>& from, EventSource<T>& to) {
    _relay.Forward(from, to);
  }

  std::shared_ptr<ClientType> _client;

 private:
  EventSource<EventArgs> _onAdLoaded;
  EventSource<FailedEventArgs> _onAdFailed;
  EventSource<EventArgs> _onAdOpened;
  EventSource<EventArgs> _onAdClosed;
  EventSource<EventArgs> _onAdLeavingApplication;
  // Last: it unsubscribes from the client before the facade's events go. A facade's own
  // events are gone a moment earlier; nothing raises in between (all on the main thread).
  EventRelay _relay{this};
};

}  // namespace MyApp::Api
