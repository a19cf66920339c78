/*
 * Adds a click event and creation by ad unit id to the shared ad calls.
 */
#pragma once
#include <string>

#include "platform/common/IAdClient.h"

namespace MyApp::Common {

class IInterstitialAdClient : public IAdClient {
 public:
  virtual Api::Event<Api::EventArgs>& OnAdClicked() = 0;

  virtual void Create(const std::string& adUnitId) = 0;
};

}  // namespace MyApp::Common
