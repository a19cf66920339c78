/*
 * Forwards interstitial requests to the SDK's static Java methods with the current activity, and
 * turns the listener callbacks into events. The listener goes out with LoadAd, so results arrive
 * later through the callbacks and not as a return value.
 */
#include "platform/android/InterstitialAdClient.h"

namespace MyApp::Android {

Engine::Java::Object InterstitialAdClient::Listener() {
  // One proxy serves all loads of this client; it refers back weakly, so the Java side does not
  // keep the client alive.
  if (_listener.IsNull()) _listener = AdListenerProxy::Create(weak_from_this());
  return _listener;
}

void InterstitialAdClient::Create(const std::string&) {}
void InterstitialAdClient::LoadAd() { _java.Sdk().CallStatic("loadInterstitialAd", _java.activity, Listener()); }
bool InterstitialAdClient::IsLoaded() { return _java.Sdk().CallStatic<bool>("isInterstitialAdLoaded", _java.activity); }
void InterstitialAdClient::ShowAd() { _java.Sdk().CallStatic("showInterstitialAd", _java.activity); }
void InterstitialAdClient::Destroy() { _java.Sdk().CallStatic("destroyInterstitialAd", _java.activity); }

void InterstitialAdClient::onAdLoaded() { _onAdLoaded.Raise(this, Api::EventArgs::Empty); }
void InterstitialAdClient::onAdFailed(const std::string& reason) {
  Api::FailedEventArgs e;
  // The reason is passed on as the SDK worded it.
  e.Message = reason;
  _onAdFailed.Raise(this, e);
}
void InterstitialAdClient::onAdOpened() { _onAdOpened.Raise(this, Api::EventArgs::Empty); }
// Not to be confused with onAdOpened above: the two similar callback names raise different events.
void InterstitialAdClient::onAdOpening() { _onAdClicked.Raise(this, Api::EventArgs::Empty); }
void InterstitialAdClient::onAdClosed() { _onAdClosed.Raise(this, Api::EventArgs::Empty); }
void InterstitialAdClient::onAdLeftApplication() { _onAdLeavingApplication.Raise(this, Api::EventArgs::Empty); }

}  // namespace MyApp::Android
