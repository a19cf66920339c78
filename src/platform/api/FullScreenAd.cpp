#include "platform/api/FullScreenAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

FullScreenAd::FullScreenAd(std::string adUnitId) : FullScreenAd(MyAppClientFactory::GetFullScreenAdClient(), std::move(adUnitId)) {}

FullScreenAd::FullScreenAd(std::shared_ptr<Common::IFullScreenAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  _relay.Forward(_client->OnAdLoaded(), _onAdLoaded);
  _relay.Forward(_client->OnAdFailed(), _onAdFailed);
  _relay.Forward(_client->OnAdOpened(), _onAdOpened);
  _relay.Forward(_client->OnAdClosed(), _onAdClosed);
  _relay.Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool FullScreenAd::IsLoaded() { return _client && _client->IsLoaded(); }
void FullScreenAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
