#pragma once
// The events of an ad client, held once for every implementation of a format (the Android
// clients, the desktop ones): AdClientEvents<Interface> holds the five every format raises,
// the format's own events are added by InterstitialAdEvents and RewardVideoAdEvents. An
// implementation raises them with Raise..., so the sender is always the client as its
// format's interface.
#include "platform/common/IBannerAdClient.h"
#include "platform/common/IFullScreenAdClient.h"
#include "platform/common/IInterstitialAdClient.h"
#include "platform/common/IRewardVideoAdClient.h"

namespace MyApp::Common {

template <typename Interface>
class AdClientEvents : public Interface {
 public:
  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _onAdLoaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _onAdFailed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _onAdOpened; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _onAdClosed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _onAdLeavingApplication; }

 protected:
  const void* Sender() const { return static_cast<const Interface*>(this); }
  void Raise(const Api::EventSource<Api::EventArgs>& event) const { event.Raise(Sender(), Api::EventArgs::Empty); }
  void RaiseFailed(const std::string& reason) const {
    Api::FailedEventArgs e;
    e.Message = reason;
    _onAdFailed.Raise(Sender(), e);
  }

  Api::EventSource<Api::EventArgs> _onAdLoaded;
  Api::EventSource<Api::FailedEventArgs> _onAdFailed;
  Api::EventSource<Api::EventArgs> _onAdOpened;
  Api::EventSource<Api::EventArgs> _onAdClosed;
  Api::EventSource<Api::EventArgs> _onAdLeavingApplication;
};

using BannerAdEvents = AdClientEvents<IBannerAdClient>;
using FullScreenAdEvents = AdClientEvents<IFullScreenAdClient>;

class InterstitialAdEvents : public AdClientEvents<IInterstitialAdClient> {
 public:
  Api::Event<Api::EventArgs>& OnAdClicked() override { return _onAdClicked; }

 protected:
  Api::EventSource<Api::EventArgs> _onAdClicked;
};

class RewardVideoAdEvents : public AdClientEvents<IRewardVideoAdClient> {
 public:
  Api::Event<Api::EventArgs>& OnAdStarted() override { return _onAdStarted; }
  Api::Event<Api::RewardEventArgs>& OnAdRewarded() override { return _onAdRewarded; }
  Api::Event<Api::EventArgs>& OnAdCompleted() override { return _onAdCompleted; }

 protected:
  void RaiseRewarded(const std::string& type, double amount) const {
    Api::RewardEventArgs e;
    e.Type = type;
    e.Amount = amount;
    _onAdRewarded.Raise(Sender(), e);
  }

  Api::EventSource<Api::EventArgs> _onAdStarted;
  Api::EventSource<Api::RewardEventArgs> _onAdRewarded;
  Api::EventSource<Api::EventArgs> _onAdCompleted;
};

}  // namespace MyApp::Common
