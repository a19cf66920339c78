#pragma once
// The shape every ad format shares, client side: the five events each format raises and the
// load / query / show calls. Each format's interface (IBannerAdClient, IInterstitialAdClient,
// IFullScreenAdClient, IRewardVideoAdClient) adds its own events and how it is created.
#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"

namespace MyApp::Common {

class IAdClient {
 public:
  virtual ~IAdClient() = default;
  virtual Api::Event<Api::EventArgs>& OnAdLoaded() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnAdFailed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdOpened() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdClosed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdLeavingApplication() = 0;

  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
};

}  // namespace MyApp::Common
