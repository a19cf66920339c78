#include "platform/api/RewardVideoAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

RewardVideoAd::RewardVideoAd(std::string adUnitId) : RewardVideoAd(MyAppClientFactory::GetRewardVideoAdClient(), std::move(adUnitId)) {}

RewardVideoAd::RewardVideoAd(std::shared_ptr<Common::IRewardVideoAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  Forward(_client->OnAdLoaded(), _onAdLoaded);
  Forward(_client->OnAdFailed(), _onAdFailed);
  Forward(_client->OnAdOpened(), _onAdOpened);
  Forward(_client->OnAdStarted(), _onAdStarted);
  Forward(_client->OnAdClosed(), _onAdClosed);
  Forward(_client->OnAdRewarded(), _onAdRewarded);
  Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
  Forward(_client->OnAdCompleted(), _onAdCompleted);
}

RewardVideoAd::~RewardVideoAd() {
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
}

template <typename T>
void RewardVideoAd::Forward(Event<T>& from, EventSource<T>& to) {
  const EventToken token = from.Subscribe([this, &to](const void*, const T& args) {
    if (to.HasSubscribers()) to.Raise(this, args);
  });
  _unsubscribe.push_back([&from, token] { from.Unsubscribe(token); });
}

void RewardVideoAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool RewardVideoAd::IsLoaded() { return _client && _client->IsLoaded(); }
void RewardVideoAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
