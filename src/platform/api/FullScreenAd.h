#pragma once
// The full-screen ad's facade: the shared shape (AdFacade) and nothing more.
#include <memory>
#include <string>

#include "platform/api/AdFacade.h"
#include "platform/common/IFullScreenAdClient.h"

namespace MyApp::Api {

class FullScreenAd : public AdFacade<Common::IFullScreenAdClient> {
 public:
  explicit FullScreenAd(std::string adUnitId);
  FullScreenAd(std::shared_ptr<Common::IFullScreenAdClient> client, std::string adUnitId);
};

}  // namespace MyApp::Api
