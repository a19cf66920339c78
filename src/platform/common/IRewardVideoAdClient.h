#pragma once
#include <string>

#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"

namespace MyApp::Common {

class IRewardVideoAdClient {
 public:
  virtual ~IRewardVideoAdClient() = default;
  virtual Api::Event<Api::EventArgs>& OnAdLoaded() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnAdFailed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdOpened() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdStarted() = 0;
  virtual Api::Event<Api::RewardEventArgs>& OnAdRewarded() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdClosed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdLeavingApplication() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdCompleted() = 0;

  virtual void Create(const std::string& adUnitId) = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
};

}  // namespace MyApp::Common
