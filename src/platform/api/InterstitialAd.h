#pragma once
// The interstitial's facade (the shared shape is AdFacade), with its click event.
#include <memory>
#include <string>

#include "platform/api/AdFacade.h"
#include "platform/common/IInterstitialAdClient.h"

namespace MyApp::Api {

class InterstitialAd : public AdFacade<Common::IInterstitialAdClient> {
 public:
  explicit InterstitialAd(std::string adUnitId);
  InterstitialAd(std::shared_ptr<Common::IInterstitialAdClient> client, std::string adUnitId);

  Event<EventArgs>& OnAdClicked() { return _onAdClicked; }

 private:
  EventSource<EventArgs> _onAdClicked;
};

}  // namespace MyApp::Api
