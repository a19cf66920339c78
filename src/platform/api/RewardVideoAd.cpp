/*
 * Creates the client's ad for the unit id, then relays its shared and video events to the facade's
 * own.
 */
#include "platform/api/RewardVideoAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

RewardVideoAd::RewardVideoAd(std::string adUnitId)
    : RewardVideoAd(MyAppClientFactory::GetRewardVideoAdClient(), std::move(adUnitId)) {}

RewardVideoAd::RewardVideoAd(std::shared_ptr<Common::IRewardVideoAdClient> client, std::string adUnitId)
    : AdFacade(std::move(client), std::move(adUnitId)) {
  if (!_client) return;
  // The parameter was moved into the base, so the id is read from the member.
  _client->Create(this->adUnitId);
  ForwardSharedEvents();
  Forward(_client->OnAdStarted(), _onAdStarted);
  Forward(_client->OnAdRewarded(), _onAdRewarded);
  Forward(_client->OnAdCompleted(), _onAdCompleted);
}

}  // namespace MyApp::Api
