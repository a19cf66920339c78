// The platform SDK's answers as they reach the game: a result raised by the SDK client (here
// the desktop one) goes through the facade to SdkProxyController, which parses it and hands it
// to the requester 0.1 s of real time later. Also the SDK bridge's own stored time stamp and
// the app facts the controller derives flags from.
// Input: the kind of answer on the first line ("login", "loginFailure", "userDataLoaded",
// "userDataUpdate", "excode", "excodeFailure", "payFailure", "sensitiveFailure", "lastTime",
// "appInfo", "channel"), its text after it.
// Promises: every requester gets a JSON object (an exchange code's award: any node); the user
// id is never set from text that is not a login object; time stamps read as some moment.
#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/sys/Clock.h"
#include "platform/api/SdkProxy.h"
#include "platform/desktop/DesktopSdkProxyClient.h"
#include "platform/utils/SdkProxyController.h"

namespace {

using MyApp::Utils::SdkProxyController;

class AnsweringClient : public MyApp::Desktop::DesktopSdkProxyClient {
 public:
  using DesktopSdkProxyClient::DesktopSdkProxyClient;

  // False for a kind it does not know.
  bool Raise(const std::string& kind, const std::string& text) {
    MyApp::Api::LoginEventArgs message;
    message.Message = text;
    MyApp::Api::SuccessEventArgs success;
    success.Message = text;
    MyApp::Api::FailedEventArgs failed;
    failed.Code = static_cast<int>(text.size());
    failed.Message = text;
    if (kind == "login") _onLoginSuccess.Raise(this, message);
    else if (kind == "loginFailure") _onLoginFailure.Raise(this, failed);
    else if (kind == "userDataLoaded") _onUserDataLoaded.Raise(this, message);
    else if (kind == "userDataUpdate") _onUserDataUpdate.Raise(this, message);
    else if (kind == "excode") _onExcodeSuccess.Raise(this, success);
    else if (kind == "excodeFailure") _onExcodeFailure.Raise(this, failed);
    else if (kind == "payFailure") _onPayFailure.Raise(this, failed);
    else if (kind == "sensitiveFailure") _onCheckSensitiveFailure.Raise(this, failed);
    else return false;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FreshStore();
  MyApp::Api::SdkProxy::ResetState();
  const auto [kind, text] = Fuzz::FirstLine(Fuzz::Text(data, size));
  MyApp::Desktop::DesktopAppInfo facts;
  if (kind == "appInfo") facts.appInfo = {{"mtz_type", text}, {"demoAd", text}, {"help", text}};
  if (kind == "channel") facts.channel = text;
  auto client = std::make_shared<AnsweringClient>(facts);
  MyApp::Api::SdkProxy::UseClient(client);

  Engine::Sys::ManualRealtime clock{100.0};
  {
    Engine::World world;
    world.DriveRealtime(&clock);
    SdkProxyController* sdk = world.CreateObject("SdkProxyController")->AddComponent<SdkProxyController>();
    world.Step();
    sdk->UID = "someone";  // so the user-data requests ask the SDK instead of answering {} at once

    int answers = 0;
    const auto object = [&answers](const nlohmann::json& j) {
      FUZZ_CHECK(j.is_object());
      ++answers;
    };
    const auto failed = [&answers](const MyApp::Api::FailedEventArgs&) { ++answers; };
    sdk->Login(object, failed);
    sdk->LoadUserData(object);
    sdk->UpdateUserData("level", 3, object);
    sdk->Excode("", [&answers](const nlohmann::json&) { ++answers; }, failed, [] {});
    sdk->CheckSensitiveWord("word", [] {}, failed);
    world.RunFor(0.15);  // the requests' own answers (the desktop refuses logins) are out of the way
    sdk->UID = "someone";

    const bool raised = client->Raise(kind, text);
    world.RunFor(0.15);
    // No object, no user id.
    if (raised && kind == "login" && text.find('{') == std::string::npos) FUZZ_CHECK(sdk->UID == "someone");

    if (kind == "lastTime") {
      MyApp::Utils::PlayerPrefsX::SetString(SdkProxyController::LastTimeKey, text);
      (void)sdk->GetLastTime();
      (void)sdk->GetOfflineTimeSpan();
    }
    (void)sdk->HasIAP();
    (void)sdk->HasIAA();
    (void)sdk->IsDemoAd();
    (void)sdk->IsHelp();
    (void)sdk->IsInGameBannerAd();
    (void)sdk->IsQuzeta();
    (void)answers;
  }
  MyApp::Api::SdkProxy::ResetState();
  return 0;
}
