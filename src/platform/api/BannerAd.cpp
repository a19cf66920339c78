#include "platform/api/BannerAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

BannerAd::BannerAd(AdPosition position, std::string adUnitId) : BannerAd(MyAppClientFactory::GetBannerAdClient(), position, std::move(adUnitId)) {}

BannerAd::BannerAd(std::shared_ptr<Common::IBannerAdClient> client, AdPosition position, std::string adUnitId)
    : position(position), adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->position, this->adUnitId);
  _relay.Forward(_client->OnAdLoaded(), _onAdLoaded);
  _relay.Forward(_client->OnAdFailed(), _onAdFailed);
  _relay.Forward(_client->OnAdOpened(), _onAdOpened);
  _relay.Forward(_client->OnAdClosed(), _onAdClosed);
  _relay.Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
}

BannerAd::~BannerAd() = default;

void BannerAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool BannerAd::IsLoaded() { return _client && _client->IsLoaded(); }
void BannerAd::ShowAd() {
  if (_client) _client->ShowAd();
}
void BannerAd::ShowAd(AdPosition at) {
  if (_client) _client->ShowAd(at);
}
void BannerAd::HideAd() {
  if (_client) _client->HideAd();
}

}  // namespace MyApp::Api
