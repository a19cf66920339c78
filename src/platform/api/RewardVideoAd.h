#pragma once
// Owns one RewardVideoAdClient from MyAppClientFactory and re-raises its events with itself as sender;
// load, query and show go to the client. Without a client IsLoaded is false and the rest
// does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Event.h"
#include "platform/api/EventRelay.h"
#include "platform/api/EventArgs.h"
#include "platform/common/IRewardVideoAdClient.h"

namespace MyApp::Api {

class RewardVideoAd {
 public:
  explicit RewardVideoAd(std::string adUnitId);
  // Over a given client (tests; null: none).
  RewardVideoAd(std::shared_ptr<Common::IRewardVideoAdClient> client, std::string adUnitId);
  ~RewardVideoAd();
  RewardVideoAd(const RewardVideoAd&) = delete;
  RewardVideoAd& operator=(const RewardVideoAd&) = delete;

  Event<EventArgs>& OnAdLoaded() { return _onAdLoaded; }
  Event<FailedEventArgs>& OnAdFailed() { return _onAdFailed; }
  Event<EventArgs>& OnAdOpened() { return _onAdOpened; }
  Event<EventArgs>& OnAdStarted() { return _onAdStarted; }
  Event<EventArgs>& OnAdClosed() { return _onAdClosed; }
  Event<RewardEventArgs>& OnAdRewarded() { return _onAdRewarded; }
  Event<EventArgs>& OnAdLeavingApplication() { return _onAdLeavingApplication; }
  Event<EventArgs>& OnAdCompleted() { return _onAdCompleted; }

  void LoadAd();
  bool IsLoaded();
  void ShowAd();

  Common::IRewardVideoAdClient* Client() const { return _client.get(); }

  std::string adUnitId;

 private:
  std::shared_ptr<Common::IRewardVideoAdClient> _client;
  EventSource<EventArgs> _onAdLoaded;
  EventSource<FailedEventArgs> _onAdFailed;
  EventSource<EventArgs> _onAdOpened;
  EventSource<EventArgs> _onAdStarted;
  EventSource<EventArgs> _onAdClosed;
  EventSource<RewardEventArgs> _onAdRewarded;
  EventSource<EventArgs> _onAdLeavingApplication;
  EventSource<EventArgs> _onAdCompleted;
  EventRelay _relay{this};  // last: it unsubscribes before the events go
};

}  // namespace MyApp::Api
