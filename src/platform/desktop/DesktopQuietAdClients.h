#pragma once
// Banners, interstitials and full-screen ads on the desktop: nothing to show, so they never
// load and every call is a quiet no-op (one shape, QuietAdClient, for the three formats).
// Callers then take their "no ad" paths (an interstitial's close action runs at once).
#include <string>

#include "platform/common/AdClientEvents.h"

namespace MyApp::Desktop {

template <typename Events>
class QuietAdClient : public Events {
 public:
  using Events::ShowAd;  // a banner's ShowAd(position) stays visible beside this one
  void LoadAd() override {}
  bool IsLoaded() override { return false; }
  void ShowAd() override {}
};

class DesktopBannerAdClient : public QuietAdClient<Common::BannerAdEvents> {
 public:
  using QuietAdClient::ShowAd;
  void Create(Api::AdPosition, const std::string&) override {}
  void ShowAd(Api::AdPosition) override {}
  void HideAd() override {}
};

class DesktopInterstitialAdClient : public QuietAdClient<Common::InterstitialAdEvents> {
 public:
  void Create(const std::string&) override {}
};

class DesktopFullScreenAdClient : public QuietAdClient<Common::FullScreenAdEvents> {
 public:
  void Create(const std::string&) override {}
};

}  // namespace MyApp::Desktop
