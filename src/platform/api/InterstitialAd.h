#pragma once
// Owns one InterstitialAdClient from MyAppClientFactory and re-raises its events with itself as sender;
// load, query and show go to the client. Without a client IsLoaded is false and the rest
// does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Event.h"
#include "platform/api/EventRelay.h"
#include "platform/api/EventArgs.h"
#include "platform/common/IInterstitialAdClient.h"

namespace MyApp::Api {

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  // Over a given client (tests; null: none).
  InterstitialAd(std::shared_ptr<Common::IInterstitialAdClient> client, std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  Event<EventArgs>& OnAdLoaded() { return _onAdLoaded; }
  Event<FailedEventArgs>& OnAdFailed() { return _onAdFailed; }
  Event<EventArgs>& OnAdOpened() { return _onAdOpened; }
  Event<EventArgs>& OnAdClicked() { return _onAdClicked; }
  Event<EventArgs>& OnAdClosed() { return _onAdClosed; }
  Event<EventArgs>& OnAdLeavingApplication() { return _onAdLeavingApplication; }

  void LoadAd();
  bool IsLoaded();
  void ShowAd();

  Common::IInterstitialAdClient* Client() const { return _client.get(); }

  std::string adUnitId;

 private:
  std::shared_ptr<Common::IInterstitialAdClient> _client;
  EventSource<EventArgs> _onAdLoaded;
  EventSource<FailedEventArgs> _onAdFailed;
  EventSource<EventArgs> _onAdOpened;
  EventSource<EventArgs> _onAdClicked;
  EventSource<EventArgs> _onAdClosed;
  EventSource<EventArgs> _onAdLeavingApplication;
  EventRelay _relay{this};  // last: it unsubscribes before the events go
};

}  // namespace MyApp::Api
