#include "platform/android/BannerAdClient.h"

namespace MyApp::Android {

Engine::Java::Object BannerAdClient::Listener() {
  if (_listener.IsNull()) _listener = AdListenerProxy::Create(weak_from_this());
  return _listener;
}

void BannerAdClient::Create(Api::AdPosition position, const std::string&) { _position = position; }
void BannerAdClient::LoadAd() { _java.Sdk().CallStatic("loadBannerAd", _java.activity, JavaAdPosition(_position), Listener()); }
bool BannerAdClient::IsLoaded() { return _java.Sdk().CallStatic<bool>("isBannerAdLoaded", _java.activity); }
void BannerAdClient::ShowAd() { _java.Sdk().CallStatic("showBannerAd", _java.activity); }
void BannerAdClient::ShowAd(Api::AdPosition position) {
  _java.Sdk().CallStatic("showBannerAd", _java.activity, JavaAdPosition(position));
}
void BannerAdClient::HideAd() { _java.Sdk().CallStatic("hideBannerAd", _java.activity); }
void BannerAdClient::Destroy() { _java.Sdk().CallStatic("destroyBannerAd", _java.activity); }

void BannerAdClient::onAdLoaded() { _onAdLoaded.Raise(this, Api::EventArgs::Empty); }
void BannerAdClient::onAdFailed(const std::string& reason) {
  Api::FailedEventArgs e;
  e.Message = reason;
  _onAdFailed.Raise(this, e);
}
void BannerAdClient::onAdOpened() { _onAdOpened.Raise(this, Api::EventArgs::Empty); }
void BannerAdClient::onAdClosed() { _onAdClosed.Raise(this, Api::EventArgs::Empty); }
void BannerAdClient::onAdLeftApplication() { _onAdLeavingApplication.Raise(this, Api::EventArgs::Empty); }

}  // namespace MyApp::Android
