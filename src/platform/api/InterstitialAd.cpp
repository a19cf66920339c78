/*
 * Sets up an interstitial on its client and relays its events, clicks included.
 */
#include "platform/api/InterstitialAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : InterstitialAd(MyAppClientFactory::GetInterstitialAdClient(), std::move(adUnitId)) {}

InterstitialAd::InterstitialAd(std::shared_ptr<Common::IInterstitialAdClient> client, std::string adUnitId)
    : AdFacade(std::move(client), std::move(adUnitId)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  ForwardSharedEvents();
  // Clicks are not among the shared events, so they need their own relay.
  Forward(_client->OnAdClicked(), _onAdClicked);
}

}  // namespace MyApp::Api
