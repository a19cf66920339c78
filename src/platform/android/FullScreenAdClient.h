#pragma once
// The full-screen ad over the Java bridge. The client is itself the SDK's
// OnAdListener (a Java proxy made at the first load, holding the client weakly).
#include <memory>
#include <string>

#include "platform/android/AdListenerProxy.h"
#include "platform/android/JavaSdk.h"
#include "platform/common/IFullScreenAdClient.h"

namespace MyApp::Android {

class FullScreenAdClient : public Common::IFullScreenAdClient, public IAdListener, public std::enable_shared_from_this<FullScreenAdClient> {
 public:
  FullScreenAdClient() = default;

  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _onAdLoaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _onAdFailed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _onAdOpened; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _onAdClosed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _onAdLeavingApplication; }

  void Create(const std::string& adUnitId) override;
  void LoadAd() override;
  bool IsLoaded() override;
  void ShowAd() override;
  // Nobody calls it; the SDK keeps the ad for the life of the app.
  void Destroy();

  void onAdLoaded() override;
  void onAdFailed(const std::string& reason) override;
  void onAdOpened() override;
  void onAdClosed() override;
  void onAdLeftApplication() override;

 private:
  Engine::Java::Object Listener();

  JavaSdk _java;
  Engine::Java::Object _listener;
  Api::EventSource<Api::EventArgs> _onAdLoaded;
  Api::EventSource<Api::FailedEventArgs> _onAdFailed;
  Api::EventSource<Api::EventArgs> _onAdOpened;
  Api::EventSource<Api::EventArgs> _onAdClosed;
  Api::EventSource<Api::EventArgs> _onAdLeavingApplication;
};

}  // namespace MyApp::Android
