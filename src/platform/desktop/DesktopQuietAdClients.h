#pragma once
// Banners, interstitials and full-screen ads on the desktop: nothing to show, so they never
// load and every call is a quiet no-op. Callers then take their "no ad" paths (an
// interstitial's close action runs at once).
#include "platform/common/IBannerAdClient.h"
#include "platform/common/IFullScreenAdClient.h"
#include "platform/common/IInterstitialAdClient.h"

namespace MyApp::Desktop {

class DesktopBannerAdClient : public Common::IBannerAdClient {
 public:
  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _loaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _failed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _opened; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _closed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _leaving; }
  void Create(Api::AdPosition, const std::string&) override {}
  void LoadAd() override {}
  bool IsLoaded() override { return false; }
  void ShowAd() override {}
  void ShowAd(Api::AdPosition) override {}
  void HideAd() override {}

 private:
  Api::EventSource<Api::EventArgs> _loaded, _opened, _closed, _leaving;
  Api::EventSource<Api::FailedEventArgs> _failed;
};

class DesktopInterstitialAdClient : public Common::IInterstitialAdClient {
 public:
  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _loaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _failed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _opened; }
  Api::Event<Api::EventArgs>& OnAdClicked() override { return _clicked; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _closed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _leaving; }
  void Create(const std::string&) override {}
  void LoadAd() override {}
  bool IsLoaded() override { return false; }
  void ShowAd() override {}

 private:
  Api::EventSource<Api::EventArgs> _loaded, _opened, _clicked, _closed, _leaving;
  Api::EventSource<Api::FailedEventArgs> _failed;
};

class DesktopFullScreenAdClient : public Common::IFullScreenAdClient {
 public:
  Api::Event<Api::EventArgs>& OnAdLoaded() override { return _loaded; }
  Api::Event<Api::FailedEventArgs>& OnAdFailed() override { return _failed; }
  Api::Event<Api::EventArgs>& OnAdOpened() override { return _opened; }
  Api::Event<Api::EventArgs>& OnAdClosed() override { return _closed; }
  Api::Event<Api::EventArgs>& OnAdLeavingApplication() override { return _leaving; }
  void Create(const std::string&) override {}
  void LoadAd() override {}
  bool IsLoaded() override { return false; }
  void ShowAd() override {}

 private:
  Api::EventSource<Api::EventArgs> _loaded, _opened, _closed, _leaving;
  Api::EventSource<Api::FailedEventArgs> _failed;
};

}  // namespace MyApp::Desktop
