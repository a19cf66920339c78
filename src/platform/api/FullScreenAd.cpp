/*
 * Sets up a full-screen ad on a factory or given client; without one, construction stops before
 * the client is used.
 */
#include "platform/api/FullScreenAd.h"

#include "platform/MyAppClientFactory.h"

namespace MyApp::Api {

FullScreenAd::FullScreenAd(std::string adUnitId)
    : FullScreenAd(MyAppClientFactory::GetFullScreenAdClient(), std::move(adUnitId)) {}

FullScreenAd::FullScreenAd(std::shared_ptr<Common::IFullScreenAdClient> client, std::string adUnitId)
    : AdFacade(std::move(client), std::move(adUnitId)) {
  if (!_client) return;
  // The parameter was moved from, hence the member.
  _client->Create(this->adUnitId);
  ForwardSharedEvents();
}

}  // namespace MyApp::Api
