/*
 * Adds placement to the shared ad calls: a banner is created at a position and can be hidden
 * again.
 */
#pragma once
#include <string>

#include "platform/api/AdPosition.h"
#include "platform/common/IAdClient.h"

namespace MyApp::Common {

class IBannerAdClient : public IAdClient {
 public:
  using IAdClient::ShowAd;
  virtual void Create(Api::AdPosition position, const std::string& adUnitId) = 0;
  // Overloads the shared ShowAd(), kept visible by the using line.
  virtual void ShowAd(Api::AdPosition position) = 0;
  virtual void HideAd() = 0;
};

}  // namespace MyApp::Common
