#include "platform/api/InterstitialAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

InterstitialAd::InterstitialAd(std::string adUnitId) : InterstitialAd(MyAppClientFactory::GetInterstitialAdClient(), std::move(adUnitId)) {}

InterstitialAd::InterstitialAd(std::shared_ptr<Common::IInterstitialAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  Forward(_client->OnAdLoaded(), _onAdLoaded);
  Forward(_client->OnAdFailed(), _onAdFailed);
  Forward(_client->OnAdOpened(), _onAdOpened);
  Forward(_client->OnAdClicked(), _onAdClicked);
  Forward(_client->OnAdClosed(), _onAdClosed);
  Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
}

InterstitialAd::~InterstitialAd() {
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
}

template <typename T>
void InterstitialAd::Forward(Event<T>& from, EventSource<T>& to) {
  const EventToken token = from.Subscribe([this, &to](const void*, const T& args) {
    if (to.HasSubscribers()) to.Raise(this, args);
  });
  _unsubscribe.push_back([&from, token] { from.Unsubscribe(token); });
}

void InterstitialAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool InterstitialAd::IsLoaded() { return _client && _client->IsLoaded(); }
void InterstitialAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
