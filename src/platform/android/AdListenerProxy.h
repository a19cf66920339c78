#pragma once
// The Java com.myapp.sdkproxy.OnAdListener an Android ad client hands to the SDK's load
// call. Its callbacks hold the client weakly: the SDK may keep the listener after the game
// dropped the client, and then they are dropped.
#include <functional>
#include <memory>
#include <string>

#include "engine/java/Object.h"
#include "platform/api/AdPosition.h"

namespace MyApp::Android {

class IAdListener {
 public:
  virtual ~IAdListener() = default;
  virtual void onAdLoaded() {}
  virtual void onAdFailed(const std::string& /*reason*/) {}
  virtual void onAdOpened() {}
  virtual void onAdOpening() {}
  virtual void onAdStarted() {}
  virtual void onAdClosed() {}
  virtual void onAdRewarded(const std::string& /*type*/, float /*amount*/) {}
  virtual void onAdLeftApplication() {}
  virtual void onAdCompleted() {}
};

class AdListenerProxy {
 public:
  static Engine::Java::Object Create(std::weak_ptr<IAdListener> listener);
};

// The com.myapp.sdkproxy.AdPosition constant of a banner placement, as an argument.
Engine::Java::Object JavaAdPosition(Api::AdPosition position);

}  // namespace MyApp::Android
