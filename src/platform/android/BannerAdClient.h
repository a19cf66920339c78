#pragma once
// The banner ad over the Java bridge (the shared shape is AndroidAdClient): loaded at the
// position it was created with, shown there or at another one, hidden.
#include "platform/android/AndroidAdClient.h"

namespace MyApp::Android {

class BannerAdClient : public AndroidAdClient<Common::BannerAdEvents> {
 public:
  static constexpr JavaAdMethods Methods{"loadBannerAd", "isBannerAdLoaded", "showBannerAd", "destroyBannerAd"};
  BannerAdClient() : AndroidAdClient(Methods) {}

  void Create(Api::AdPosition position, const std::string& adUnitId) override;
  void LoadAd() override;
  using AndroidAdClient::ShowAd;
  void ShowAd(Api::AdPosition position) override;
  void HideAd() override;

 private:
  Api::AdPosition _position = Api::AdPosition::Bottom;
};

}  // namespace MyApp::Android
