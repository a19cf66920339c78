#pragma once
// The shape every ad format shares over the Java bridge: a client is itself the SDK's
// OnAdListener (a Java proxy made at the first load, holding the client weakly), the SDK's
// listener callbacks raise the client's events, and load, query, show and destroy are the
// SDK's static methods of the format (JavaAdMethods), called with the current activity. A
// format adds its own events and calls (the banner's position, the video's reward).
#include <memory>
#include <string>

#include "platform/android/AdListenerProxy.h"
#include "platform/android/JavaSdk.h"
#include "platform/common/AdClientEvents.h"

namespace MyApp::Android {

// The names of a format's static methods on com.myapp.sdkproxy.SdkProxy.
struct JavaAdMethods {
  const char* load;
  const char* isLoaded;
  const char* show;
  const char* destroy;
};

// The client half that is not a template: the Java side and the listener proxy.
class AndroidAdListener : public IAdListener, public std::enable_shared_from_this<AndroidAdListener> {
 protected:
  explicit AndroidAdListener(const JavaAdMethods& methods) : _methods(methods) {}
  // The proxy handed to the SDK's load call; made once.
  Engine::Java::Object Listener();

  JavaSdk _java;
  const JavaAdMethods _methods;

 private:
  Engine::Java::Object _listener;
};

template <typename Events>
class AndroidAdClient : public Events, public AndroidAdListener {
 public:
  using Events::ShowAd;  // a banner's ShowAd(position) stays visible beside this one
  void LoadAd() override { _java.Sdk().CallStatic(_methods.load, _java.activity, Listener()); }
  bool IsLoaded() override { return _java.Sdk().template CallStatic<bool>(_methods.isLoaded, _java.activity); }
  void ShowAd() override { _java.Sdk().CallStatic(_methods.show, _java.activity); }
  // Nobody calls it; the SDK keeps the ad for the life of the app.
  void Destroy() { _java.Sdk().CallStatic(_methods.destroy, _java.activity); }

  void onAdLoaded() override { this->Raise(this->_onAdLoaded); }
  void onAdFailed(const std::string& reason) override { this->RaiseFailed(reason); }
  void onAdOpened() override { this->Raise(this->_onAdOpened); }
  void onAdClosed() override { this->Raise(this->_onAdClosed); }
  void onAdLeftApplication() override { this->Raise(this->_onAdLeavingApplication); }

 protected:
  explicit AndroidAdClient(const JavaAdMethods& methods) : AndroidAdListener(methods) {}
};

}  // namespace MyApp::Android
