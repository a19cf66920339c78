#pragma once
// The rewarded video's facade (the shared shape is AdFacade), with the video's own events:
// started, rewarded, completed.
#include <memory>
#include <string>

#include "platform/api/AdFacade.h"
#include "platform/common/IRewardVideoAdClient.h"

namespace MyApp::Api {

class RewardVideoAd : public AdFacade<Common::IRewardVideoAdClient> {
 public:
  explicit RewardVideoAd(std::string adUnitId);
  RewardVideoAd(std::shared_ptr<Common::IRewardVideoAdClient> client, std::string adUnitId);

  Event<EventArgs>& OnAdStarted() { return _onAdStarted; }
  Event<RewardEventArgs>& OnAdRewarded() { return _onAdRewarded; }
  Event<EventArgs>& OnAdCompleted() { return _onAdCompleted; }

 private:
  EventSource<EventArgs> _onAdStarted;
  EventSource<RewardEventArgs> _onAdRewarded;
  EventSource<EventArgs> _onAdCompleted;
};

}  // namespace MyApp::Api
