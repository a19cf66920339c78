/*
 * Creates the client's banner at the given position, then relays its events and passes calls on.
 */
#include "platform/api/BannerAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

BannerAd::BannerAd(AdPosition position, std::string adUnitId)
    : BannerAd(MyAppClientFactory::GetBannerAdClient(), position, std::move(adUnitId)) {}

BannerAd::BannerAd(std::shared_ptr<Common::IBannerAdClient> client, AdPosition position, std::string adUnitId)
    : AdFacade(std::move(client), std::move(adUnitId)), position(position) {
  // ForwardSharedEvents dereferences the client, so a null one must leave here.
  if (!_client) return;
  _client->Create(this->position, this->adUnitId);
  ForwardSharedEvents();
}

// The position member keeps its value; only this showing uses the other place.
void BannerAd::ShowAd(AdPosition at) {
  if (_client) _client->ShowAd(at);
}
void BannerAd::HideAd() {
  if (_client) _client->HideAd();
}

}  // namespace MyApp::Api
