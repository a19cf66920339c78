/*
 * Forwards full-screen ad requests to the SDK's static Java methods with the current activity, and
 * turns the listener callbacks into events. LoadAd passes the listener along, which is how the
 * later callbacks find their way back to this client.
 */
#include "platform/android/FullScreenAdClient.h"

namespace MyApp::Android {

Engine::Java::Object FullScreenAdClient::Listener() {
  // Created once and reused by later loads. weak_from_this yields an empty pointer unless a
  // shared_ptr owns the client, and the callbacks would then be dropped.
  if (_listener.IsNull()) _listener = AdListenerProxy::Create(weak_from_this());
  return _listener;
}

void FullScreenAdClient::Create(const std::string&) {}
void FullScreenAdClient::LoadAd() { _java.Sdk().CallStatic("loadFullScreenAd", _java.activity, Listener()); }
bool FullScreenAdClient::IsLoaded() { return _java.Sdk().CallStatic<bool>("isFullScreenAdLoaded", _java.activity); }
void FullScreenAdClient::ShowAd() { _java.Sdk().CallStatic("showFullScreenAd", _java.activity); }
void FullScreenAdClient::Destroy() { _java.Sdk().CallStatic("destroyFullScreenAd", _java.activity); }

void FullScreenAdClient::onAdLoaded() { _onAdLoaded.Raise(this, Api::EventArgs::Empty); }
void FullScreenAdClient::onAdFailed(const std::string& reason) {
  Api::FailedEventArgs e;
  // The SDK's reason text reaches subscribers unchanged as the event's Message.
  e.Message = reason;
  _onAdFailed.Raise(this, e);
}
void FullScreenAdClient::onAdOpened() { _onAdOpened.Raise(this, Api::EventArgs::Empty); }
void FullScreenAdClient::onAdClosed() { _onAdClosed.Raise(this, Api::EventArgs::Empty); }
void FullScreenAdClient::onAdLeftApplication() { _onAdLeavingApplication.Raise(this, Api::EventArgs::Empty); }

}  // namespace MyApp::Android
