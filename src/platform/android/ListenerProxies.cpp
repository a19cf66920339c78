/*
 * Builds Java objects whose methods run C++ handlers, which is how SDK results come back to the
 * game. Each Create names an SDK listener type, ties its method names to handlers and reads the
 * arguments by position. ToClient looks the client up when the callback fires, not when the
 * listener is made, so a result reaches whichever client is current by then. The exit confirmation
 * does its own lookup because it has a fallback.
 */
#include "platform/android/ListenerProxies.h"

#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/java/Proxy.h"
#include "engine/log/Log.h"
#include "platform/android/JavaSdk.h"
#include "platform/android/SdkProxyClient.h"

namespace MyApp::Android {
namespace {

using Engine::Java::Proxy;
using Engine::Java::ProxyArgs;

// A handler that reaches the current client, or drops the callback.
Proxy::Handler ToClient(std::function<void(SdkProxyClient&, const ProxyArgs&)> call) {
  return [call = std::move(call)](const ProxyArgs& args) {
    // The shared pointer keeps the client alive until the call returns, even if its owner lets go
    // of it meanwhile.
    if (auto client = SdkProxyClient::Instance()) call(*client, args);
  };
}

}  // namespace

Engine::Java::Object OnInitListener::Create() {
  return Proxy(SdkType("OnInitListener"))
      .On("onInitSuccess", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onInitSuccess(); }))
      .On("onInitFailure",
          ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onInitFailure(a.Int(0), a.String(1)); }))
      .Create();
}

Engine::Java::Object OnExitListener::Create() {
  return Proxy(SdkType("OnExitListener"))
      .On("onExitConfirm",
          [](const ProxyArgs&) {
            // Not wrapped in ToClient, which would drop the confirmation when no client is left.
            // With a client, what follows is up to its event's handlers; with neither client nor
            // world, nothing happens.
            if (auto client = SdkProxyClient::Instance()) {
              client->onExitConfirm();
            } else if (Engine::World* world = Engine::World::Current()) {
              world->RequestQuit();
            }
          })
      .On("onExitCancel", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onExitCancel(); }))
      .Create();
}

// Serves both Pay and CheckPay; nothing passed on here marks which of the two a result answers.
Engine::Java::Object OnPayListener::Create() {
  return Proxy(SdkType("OnPayListener"))
      .On("onPaySuccess", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onPaySuccess(); }))
      .On("onPayFailure", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onPayFailure(a.Int(0), a.String(1)); }))
      .On("onPayCanceled", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onPayCanceled(); }))
      .Create();
}

Engine::Java::Object OnExcodeListener::Create() {
  return Proxy(SdkType("OnExcodeListener"))
      .On("onSuccess", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onExcodeSuccess(a.ToString(0)); }))
      .On("onFailure", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onExcodeFailure(a.String(0)); }))
      .On("onCanceled", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onExcodeCanceled(); }))
      .Create();
}

Engine::Java::Object OnCheckSensitiveListener::Create() {
  return Proxy(SdkType("OnCheckSensitiveListener"))
      .On("onSuccess", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onCheckSenstiveSuccess(); }))
      .On("onFailure",
          ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onCheckSensitiveFailure(a.Int(0), a.String(1)); }))
      .Create();
}

// Shared by login, logout and the user data calls: the Java method called tells the results apart,
// not the request.
Engine::Java::Object OnLoginListener::Create() {
  return Proxy(SdkType("OnLoginListener"))
      .On("onSuccess", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onLoginSuccess(a.ToString(0)); }))
      .On("onFailure", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onLoginFailure(a.String(0)); }))
      .On("onLogout", ToClient([](SdkProxyClient& c, const ProxyArgs&) { c.onLogout(); }))
      .On("onUserDataLoaded", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onUserDataLoaded(a.ToString(0)); }))
      .On("onUserDataUpdate", ToClient([](SdkProxyClient& c, const ProxyArgs& a) { c.onUserDataUpdate(a.ToString(0)); }))
      .Create();
}

}  // namespace MyApp::Android
