#include "platform/api/InterstitialAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

InterstitialAd::InterstitialAd(std::string adUnitId) : InterstitialAd(MyAppClientFactory::GetInterstitialAdClient(), std::move(adUnitId)) {}

InterstitialAd::InterstitialAd(std::shared_ptr<Common::IInterstitialAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  _relay.Forward(_client->OnAdLoaded(), _onAdLoaded);
  _relay.Forward(_client->OnAdFailed(), _onAdFailed);
  _relay.Forward(_client->OnAdOpened(), _onAdOpened);
  _relay.Forward(_client->OnAdClicked(), _onAdClicked);
  _relay.Forward(_client->OnAdClosed(), _onAdClosed);
  _relay.Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
}

InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool InterstitialAd::IsLoaded() { return _client && _client->IsLoaded(); }
void InterstitialAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
