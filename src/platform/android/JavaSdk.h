#pragma once
// What every Android client shares: the Java class com.myapp.sdkproxy.SdkProxy, the current
// activity (taken when the client is made) and a helper object, plus the once-per-frame drain
// of the SDK's main-thread queue, which is how its callbacks reach the game on its own thread.
#include <string>

#include "engine/java/Class.h"
#include "engine/java/Object.h"

namespace MyApp::Android {

inline constexpr const char* SdkPackage = "com.myapp.sdkproxy.";
// "OnPayListener" -> "com.myapp.sdkproxy.OnPayListener".
std::string SdkType(const char* simpleName);

struct JavaSdk {
  JavaSdk();
  // The class for a static call. Every request passes here, so the world running when the
  // answer comes has the callback pump even if the client was made before that world.
  const Engine::Java::Class& Sdk() const;

  Engine::Java::Class playerClass;  // exposes the current activity
  Engine::Java::Object activity;    // typed java.lang.Object, as the SDK declares it
  Engine::Java::Class sdk;          // com.myapp.sdkproxy.SdkProxy, for the static calls
  Engine::Java::Object helper;      // a com.myapp.sdkproxy.SdkProxy built with no arguments
};

class JavaCallbackPump {
 public:
  // Hooks the drain into the current world's input phase unless it is there already (a new
  // world gets its own hook). Main thread.
  static void EnsureInstalled();
  // Runs the SDK callbacks queued for the main thread; how many ran.
  static int Drain();
};

}  // namespace MyApp::Android
