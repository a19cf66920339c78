/*
 * Chooses between the Java-backed and the desktop client for the SDK proxy and each ad format. The
 * choice has two stages: SLIDESTACK_JAVA decides at build time whether the Android classes are
 * included at all, and UsesJava decides at run time whether a JVM is there to serve them. Each
 * getter tries the Java client first and otherwise falls through to the desktop one.
 */
#include "platform/MyAppClientFactory.h"

#include "platform/desktop/DesktopQuietAdClients.h"
#include "platform/desktop/DesktopRewardVideoAdClient.h"
#include "platform/desktop/DesktopSdkProxyClient.h"

#if SLIDESTACK_JAVA
#include "engine/java/Jvm.h"
#include "platform/android/BannerAdClient.h"
#include "platform/android/FullScreenAdClient.h"
#include "platform/android/InterstitialAdClient.h"
#include "platform/android/RewardVideoAdClient.h"
#include "platform/android/SdkProxyClient.h"
#endif

namespace MyApp {

bool MyAppClientFactory::UsesJava() {
#if SLIDESTACK_JAVA
  // Asked again on every call, so the answer follows the JVM's state at the moment a client is
  // requested.
  return Engine::Java::Jvm::Available();
#else
  return false;  // built without the Java bridge: the desktop clients always
#endif
}

std::shared_ptr<Common::ISdkProxyClient> MyAppClientFactory::GetSdkProxyClient() {
#if SLIDESTACK_JAVA
  // This client comes from its own Create function, unlike the ad clients, which are made directly
  // with make_shared.
  if (UsesJava()) return Android::SdkProxyClient::Create();
#endif
  return std::make_shared<Desktop::DesktopSdkProxyClient>();
}

std::shared_ptr<Common::IBannerAdClient> MyAppClientFactory::GetBannerAdClient() {
#if SLIDESTACK_JAVA
  // The Android types are declared only under this setting, so the branch has to stay inside the
  // #if.
  if (UsesJava()) return std::make_shared<Android::BannerAdClient>();
#endif
  return std::make_shared<Desktop::DesktopBannerAdClient>();
}

std::shared_ptr<Common::IFullScreenAdClient> MyAppClientFactory::GetFullScreenAdClient() {
#if SLIDESTACK_JAVA
  if (UsesJava()) return std::make_shared<Android::FullScreenAdClient>();
#endif
  return std::make_shared<Desktop::DesktopFullScreenAdClient>();
}

std::shared_ptr<Common::IInterstitialAdClient> MyAppClientFactory::GetInterstitialAdClient() {
#if SLIDESTACK_JAVA
  if (UsesJava()) return std::make_shared<Android::InterstitialAdClient>();
#endif
  return std::make_shared<Desktop::DesktopInterstitialAdClient>();
}

std::shared_ptr<Common::IRewardVideoAdClient> MyAppClientFactory::GetRewardVideoAdClient() {
#if SLIDESTACK_JAVA
  if (UsesJava()) return std::make_shared<Android::RewardVideoAdClient>();
#endif
  // The desktop video takes its length from the app info, which is loaded anew for each client.
  return std::make_shared<Desktop::DesktopRewardVideoAdClient>(Desktop::DesktopAppInfo::Load().rewardVideoSeconds);
}

}  // namespace MyApp
