#pragma once
// The rewarded-video ad over the Java bridge (the shared shape is AndroidAdClient), with the
// video's own callbacks. A reward reports the first amount the SDK ever gave (kept under
// "r_amount"), so a reward's worth stays the same across sessions whatever later ads say.
#include "platform/android/AndroidAdClient.h"

namespace MyApp::Android {

class RewardVideoAdClient : public AndroidAdClient<Common::RewardVideoAdEvents> {
 public:
  static constexpr const char* AmountKey = "r_amount";
  static constexpr JavaAdMethods Methods{"loadRewardVideoAd", "isRewardVideoAdLoaded", "showRewardVideoAd",
                                         "destroyRewardVideoAd"};
  RewardVideoAdClient() : AndroidAdClient(Methods) {}

  void Create(const std::string&) override {}
  void onAdStarted() override { Raise(_onAdStarted); }
  void onAdRewarded(const std::string& type, float amount) override;
  void onAdCompleted() override { Raise(_onAdCompleted); }
};

}  // namespace MyApp::Android
