#include "platform/api/FullScreenAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

FullScreenAd::FullScreenAd(std::string adUnitId) : FullScreenAd(MyAppClientFactory::GetFullScreenAdClient(), std::move(adUnitId)) {}

FullScreenAd::FullScreenAd(std::shared_ptr<Common::IFullScreenAdClient> client, std::string adUnitId)
    : adUnitId(std::move(adUnitId)), _client(std::move(client)) {
  if (!_client) return;
  _client->Create(this->adUnitId);
  Forward(_client->OnAdLoaded(), _onAdLoaded);
  Forward(_client->OnAdFailed(), _onAdFailed);
  Forward(_client->OnAdOpened(), _onAdOpened);
  Forward(_client->OnAdClosed(), _onAdClosed);
  Forward(_client->OnAdLeavingApplication(), _onAdLeavingApplication);
}

FullScreenAd::~FullScreenAd() {
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
}

template <typename T>
void FullScreenAd::Forward(Event<T>& from, EventSource<T>& to) {
  const EventToken token = from.Subscribe([this, &to](const void*, const T& args) {
    if (to.HasSubscribers()) to.Raise(this, args);
  });
  _unsubscribe.push_back([&from, token] { from.Unsubscribe(token); });
}

void FullScreenAd::LoadAd() {
  if (_client) _client->LoadAd();
}
bool FullScreenAd::IsLoaded() { return _client && _client->IsLoaded(); }
void FullScreenAd::ShowAd() {
  if (_client) _client->ShowAd();
}

}  // namespace MyApp::Api
