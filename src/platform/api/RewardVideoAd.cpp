#include "platform/api/RewardVideoAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

RewardVideoAd::RewardVideoAd(std::string adUnitId) : RewardVideoAd(MyAppClientFactory::GetRewardVideoAdClient(), std::move(adUnitId)) {}

RewardVideoAd::RewardVideoAd(std::shared_ptr<Common::IRewardVideoAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  _relay.Forward(_client->OnAdLoaded(), _onAdLoaded);
  _relay.Forward(_client->OnAdFailed(), _onAdFailed);
  _relay.Forward(_client->OnAdOpened(), _onAdOpened);
  _relay.Forward(_client->OnAdStarted(), _onAdStarted);
  _relay.Forward(_client->OnAdClosed(), _onAdClosed);
  _relay.Forward(_client->OnAdRewarded(), _onAdRewarded);
  _relay.Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
  _relay.Forward(_client->OnAdCompleted(), _onAdCompleted);
}

RewardVideoAd::~RewardVideoAd() = default;

void RewardVideoAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool RewardVideoAd::IsLoaded() { return _client && _client->IsLoaded(); }
void RewardVideoAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
