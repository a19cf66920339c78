#pragma once
// Builds the platform clients: over the Java bridge when the process has a JVM (the Android
// app, or the JNI tests), else the desktop clients. Each call builds a new client. A build
// without the Java bridge (SLIDESTACK_JAVA 0) has only the desktop clients.
#include <memory>

#include "platform/common/IBannerAdClient.h"
#include "platform/common/IFullScreenAdClient.h"
#include "platform/common/IInterstitialAdClient.h"
#include "platform/common/IRewardVideoAdClient.h"
#include "platform/common/ISdkProxyClient.h"

namespace MyApp {

class MyAppClientFactory {
 public:
  static bool UsesJava();
  static std::shared_ptr<Common::ISdkProxyClient> GetSdkProxyClient();
  static std::shared_ptr<Common::IBannerAdClient> GetBannerAdClient();
  static std::shared_ptr<Common::IFullScreenAdClient> GetFullScreenAdClient();
  static std::shared_ptr<Common::IInterstitialAdClient> GetInterstitialAdClient();
  static std::shared_ptr<Common::IRewardVideoAdClient> GetRewardVideoAdClient();
};

}  // namespace MyApp
