#pragma once
// The banner's facade (the shared shape is AdFacade): made at a position, shown there or
// elsewhere, hidden.
#include <memory>
#include <string>

#include "platform/api/AdFacade.h"
#include "platform/api/AdPosition.h"
#include "platform/common/IBannerAdClient.h"

namespace MyApp::Api {

class BannerAd : public AdFacade<Common::IBannerAdClient> {
 public:
  explicit BannerAd(AdPosition position, std::string adUnitId);
  BannerAd(std::shared_ptr<Common::IBannerAdClient> client, AdPosition position, std::string adUnitId);

  using AdFacade::ShowAd;
  void ShowAd(AdPosition at);
  void HideAd();

  AdPosition position;
};

}  // namespace MyApp::Api
