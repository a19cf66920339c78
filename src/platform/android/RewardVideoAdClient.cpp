/*
 * Reports rewards with the stored first amount: after a first 5, a later 8 still reports 5.
 */
#include "platform/android/RewardVideoAdClient.h"

#include "data/PlayerPrefsX.h"

namespace MyApp::Android {

void RewardVideoAdClient::onAdRewarded(const std::string& type, float amount) {
  float reported = Utils::PlayerPrefsX::GetFloat(AmountKey, -1.0f);
  // -1 is the default for a missing key.
  if (reported == -1.0f) {
    Utils::PlayerPrefsX::SetFloat(AmountKey, amount);
    reported = amount;
  }
  RaiseRewarded(type, static_cast<double>(reported));
}

}  // namespace MyApp::Android
