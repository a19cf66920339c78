#pragma once
// The rewarded video of the desktop build: always loaded (after LoadAd), and a show puts the
// "ad" panel up for a few seconds of unscaled time, then rewards ("demo", 1), completes and
// closes, in the order a phone's SDK reports them.
#include <memory>
#include <string>

#include "platform/common/IRewardVideoAdClient.h"

namespace MyApp::Desktop {

class DesktopRewardVideoAdClient : public Common::IRewardVideoAdClient,
                                   public std::enable_shared_from_this<DesktopRewardVideoAdClient> {
 public:
  explicit DesktopRewardVideoAdClient(double seconds);

  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _onAdLoaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _onAdFailed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _onAdOpened; }
  Api::Event<Api::EventArgs>& OnAdStarted() override { return _onAdStarted; }
  Api::Event<Api::RewardEventArgs>& OnAdRewarded() override { return _onAdRewarded; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _onAdClosed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _onAdLeavingApplication; }
  Api::Event<Api::EventArgs>& OnAdCompleted() override { return _onAdCompleted; }

  void Create(const std::string&) override {}
  void LoadAd() override;
  bool IsLoaded() override { return _loaded; }
  void ShowAd() override;

 private:
  double _seconds;
  bool _loaded = false;
  Api::EventSource<Api::EventArgs> _onAdLoaded;
  Api::EventSource<Api::FailedEventArgs> _onAdFailed;
  Api::EventSource<Api::EventArgs> _onAdOpened;
  Api::EventSource<Api::EventArgs> _onAdStarted;
  Api::EventSource<Api::RewardEventArgs> _onAdRewarded;
  Api::EventSource<Api::EventArgs> _onAdClosed;
  Api::EventSource<Api::EventArgs> _onAdLeavingApplication;
  Api::EventSource<Api::EventArgs> _onAdCompleted;
};

}  // namespace MyApp::Desktop
