#pragma once
// The interstitial ad over the Java bridge (the shared shape is AndroidAdClient); the SDK's
// "opening" callback is the interstitial's click.
#include "platform/android/AndroidAdClient.h"

namespace MyApp::Android {

class InterstitialAdClient : public AndroidAdClient<Common::InterstitialAdEvents> {
 public:
  static constexpr JavaAdMethods Methods{"loadInterstitialAd", "isInterstitialAdLoaded", "showInterstitialAd",
                                         "destroyInterstitialAd"};
  InterstitialAdClient() : AndroidAdClient(Methods) {}

  void Create(const std::string&) override {}
  void onAdOpening() override { Raise(_onAdClicked); }
};

}  // namespace MyApp::Android
