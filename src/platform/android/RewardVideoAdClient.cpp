#include "platform/android/RewardVideoAdClient.h"

#include "data/PlayerPrefsX.h"
namespace MyApp::Android {

Engine::Java::Object RewardVideoAdClient::Listener() {
  if (_listener.IsNull()) _listener = AdListenerProxy::Create(weak_from_this());
  return _listener;
}

void RewardVideoAdClient::Create(const std::string&) {}
void RewardVideoAdClient::LoadAd() { _java.Sdk().CallStatic("loadRewardVideoAd", _java.activity, Listener()); }
bool RewardVideoAdClient::IsLoaded() { return _java.Sdk().CallStatic<bool>("isRewardVideoAdLoaded", _java.activity); }
void RewardVideoAdClient::ShowAd() { _java.Sdk().CallStatic("showRewardVideoAd", _java.activity); }
void RewardVideoAdClient::Destroy() { _java.Sdk().CallStatic("destroyRewardVideoAd", _java.activity); }

void RewardVideoAdClient::onAdLoaded() { _onAdLoaded.Raise(this, Api::EventArgs::Empty); }
void RewardVideoAdClient::onAdFailed(const std::string& reason) {
  Api::FailedEventArgs e;
  e.Message = reason;
  _onAdFailed.Raise(this, e);
}
void RewardVideoAdClient::onAdOpened() { _onAdOpened.Raise(this, Api::EventArgs::Empty); }
void RewardVideoAdClient::onAdStarted() { _onAdStarted.Raise(this, Api::EventArgs::Empty); }
void RewardVideoAdClient::onAdClosed() { _onAdClosed.Raise(this, Api::EventArgs::Empty); }
void RewardVideoAdClient::onAdRewarded(const std::string& type, float amount) {
  float reported = Utils::PlayerPrefsX::GetFloat(AmountKey, -1.0f);
  if (reported == -1.0f) {
    Utils::PlayerPrefsX::SetFloat(AmountKey, amount);
    reported = amount;
  }
  Api::RewardEventArgs e;
  e.Type = type;
  e.Amount = static_cast<double>(reported);
  _onAdRewarded.Raise(this, e);
}
void RewardVideoAdClient::onAdLeftApplication() { _onAdLeavingApplication.Raise(this, Api::EventArgs::Empty); }
void RewardVideoAdClient::onAdCompleted() { _onAdCompleted.Raise(this, Api::EventArgs::Empty); }

}  // namespace MyApp::Android
