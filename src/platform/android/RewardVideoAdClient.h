#pragma once
// The rewarded-video ad over the Java bridge. The client is itself the SDK's
// OnAdListener (a Java proxy made at the first load, holding the client weakly).
// A reward reports the first amount the SDK ever gave (kept under "r_amount"), so a reward's
// worth stays the same across sessions whatever later ads say.
#include <memory>
#include <string>

#include "platform/android/AdListenerProxy.h"
#include "platform/android/JavaSdk.h"
#include "platform/common/IRewardVideoAdClient.h"

namespace MyApp::Android {

class RewardVideoAdClient : public Common::IRewardVideoAdClient, public IAdListener, public std::enable_shared_from_this<RewardVideoAdClient> {
 public:
  static constexpr const char* AmountKey = "r_amount";
  RewardVideoAdClient() = default;

  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _onAdLoaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _onAdFailed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _onAdOpened; }
  Api::Event<Api::EventArgs>& OnAdStarted() override { return _onAdStarted; }
  Api::Event<Api::RewardEventArgs>& OnAdRewarded() override { return _onAdRewarded; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _onAdClosed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _onAdLeavingApplication; }
  Api::Event<Api::EventArgs>& OnAdCompleted() override { return _onAdCompleted; }

  void Create(const std::string& adUnitId) override;
  void LoadAd() override;
  bool IsLoaded() override;
  void ShowAd() override;
  // Nobody calls it; the SDK keeps the ad for the life of the app.
  void Destroy();

  void onAdLoaded() override;
  void onAdFailed(const std::string& reason) override;
  void onAdOpened() override;
  void onAdStarted() override;
  void onAdClosed() override;
  void onAdRewarded(const std::string& type, float amount) override;
  void onAdLeftApplication() override;
  void onAdCompleted() override;

 private:
  Engine::Java::Object Listener();

  JavaSdk _java;
  Engine::Java::Object _listener;
  Api::EventSource<Api::EventArgs> _onAdLoaded;
  Api::EventSource<Api::FailedEventArgs> _onAdFailed;
  Api::EventSource<Api::EventArgs> _onAdOpened;
  Api::EventSource<Api::EventArgs> _onAdStarted;
  Api::EventSource<Api::RewardEventArgs> _onAdRewarded;
  Api::EventSource<Api::EventArgs> _onAdClosed;
  Api::EventSource<Api::EventArgs> _onAdLeavingApplication;
  Api::EventSource<Api::EventArgs> _onAdCompleted;
};

}  // namespace MyApp::Android
