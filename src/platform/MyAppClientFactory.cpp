#include "platform/MyAppClientFactory.h"

#include "engine/java/Jvm.h"
#include "platform/android/BannerAdClient.h"
#include "platform/android/FullScreenAdClient.h"
#include "platform/android/InterstitialAdClient.h"
#include "platform/android/RewardVideoAdClient.h"
#include "platform/android/SdkProxyClient.h"
#include "platform/desktop/DesktopQuietAdClients.h"
#include "platform/desktop/DesktopRewardVideoAdClient.h"
#include "platform/desktop/DesktopSdkProxyClient.h"

namespace MyApp {

bool MyAppClientFactory::UsesJava() { return Engine::Java::Jvm::Available(); }

std::shared_ptr<Common::ISdkProxyClient> MyAppClientFactory::GetSdkProxyClient() {
  if (UsesJava()) return Android::SdkProxyClient::Create();
  return std::make_shared<Desktop::DesktopSdkProxyClient>();
}

std::shared_ptr<Common::IBannerAdClient> MyAppClientFactory::GetBannerAdClient() {
  if (UsesJava()) return std::make_shared<Android::BannerAdClient>();
  return std::make_shared<Desktop::DesktopBannerAdClient>();
}

std::shared_ptr<Common::IFullScreenAdClient> MyAppClientFactory::GetFullScreenAdClient() {
  if (UsesJava()) return std::make_shared<Android::FullScreenAdClient>();
  return std::make_shared<Desktop::DesktopFullScreenAdClient>();
}

std::shared_ptr<Common::IInterstitialAdClient> MyAppClientFactory::GetInterstitialAdClient() {
  if (UsesJava()) return std::make_shared<Android::InterstitialAdClient>();
  return std::make_shared<Desktop::DesktopInterstitialAdClient>();
}

std::shared_ptr<Common::IRewardVideoAdClient> MyAppClientFactory::GetRewardVideoAdClient() {
  if (UsesJava()) return std::make_shared<Android::RewardVideoAdClient>();
  return std::make_shared<Desktop::DesktopRewardVideoAdClient>(Desktop::DesktopAppInfo::Load().rewardVideoSeconds);
}

}  // namespace MyApp
