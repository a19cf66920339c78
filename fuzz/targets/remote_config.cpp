// The remote configuration, through the way it reaches the game: the platform SDK's config
// text (here the desktop client's, from its app facts) handed to GameConfig when the SDK reports
// its start. The same text is also read as the desktop's app facts file, whose "config" member
// is that configuration on the desktop.
// Promises: any text leaves GameConfig with values it can hold; a text the desktop reads gives
// a config text that GameConfig reads again without a crash.
#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "platform/api/EventArgs.h"
#include "platform/api/SdkProxy.h"
#include "platform/desktop/DesktopAppInfo.h"
#include "platform/desktop/DesktopSdkProxyClient.h"
#include "platform/utils/GameConfig.h"

namespace {

std::unique_ptr<Engine::World> g_world;
MyApp::Utils::GameConfig* g_config = nullptr;

void Apply(const std::string& config) {
  MyApp::Desktop::DesktopAppInfo facts;
  facts.config = config;
  MyApp::Api::SdkProxy::UseClient(std::make_shared<MyApp::Desktop::DesktopSdkProxyClient>(facts));
  g_config->OnInitSuccess(nullptr, MyApp::Api::EventArgs::Empty);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  Fuzz::FreshStore();
  g_world = std::make_unique<Engine::World>();
  g_config = g_world->CreateObject("GameConfig")->AddComponent<MyApp::Utils::GameConfig>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = Fuzz::Text(data, size);
  g_config->BONUS = false;
  g_config->PACK = 70;
  g_config->BANNER = g_config->No_Ads = g_config->Show_Ad = false;
  Apply(text);
  const MyApp::Desktop::DesktopAppInfo facts = MyApp::Desktop::DesktopAppInfo::Parse(text);
  FUZZ_CHECK(facts.rewardVideoSeconds >= 0.5 && facts.rewardVideoSeconds <= 30.0);
  Apply(facts.config);
  return 0;
}
