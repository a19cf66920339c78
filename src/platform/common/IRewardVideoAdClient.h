/*
 * Adds three video events and creation by ad unit id; RewardVideoAd calls Create before it
 * subscribes to them.
 */
#pragma once
#include <string>

#include "platform/common/IAdClient.h"

namespace MyApp::Common {

class IRewardVideoAdClient : public IAdClient {
 public:
  virtual Api::Event<Api::EventArgs>& OnAdStarted() = 0;
  virtual Api::Event<Api::RewardEventArgs>& OnAdRewarded() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdCompleted() = 0;

  virtual void Create(const std::string& adUnitId) = 0;
};

}  // namespace MyApp::Common
