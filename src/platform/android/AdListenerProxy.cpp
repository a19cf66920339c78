/*
 * Connects the SDK's Java listener interface to a C++ IAdListener and converts banner positions to
 * their Java constants. Each Java callback name is bound to a lambda that calls the matching
 * virtual method.
 */
#include "platform/android/AdListenerProxy.h"

#include "engine/java/Class.h"
#include "engine/java/Proxy.h"
#include "platform/android/JavaSdk.h"

namespace MyApp::Android {

Engine::Java::Object AdListenerProxy::Create(std::weak_ptr<IAdListener> listener) {
  using Engine::Java::ProxyArgs;
  // Wraps a handler so that it runs only while the client exists. The lock also holds the client
  // for the length of the call, so a handler that drops the last outside reference does not
  // destroy it midway.
  auto to = [listener](auto call) {
    return [listener, call](const ProxyArgs& args) {
      if (auto l = listener.lock()) call(*l, args);
    };
  };
  // The names must match the Java interface's methods exactly, and the argument indexes follow
  // their parameter order.
  return Engine::Java::Proxy(SdkType("OnAdListener"))
      .On("onAdLoaded", to([](IAdListener& l, const ProxyArgs&) { l.onAdLoaded(); }))
      .On("onAdFailed", to([](IAdListener& l, const ProxyArgs& a) { l.onAdFailed(a.String(0)); }))
      .On("onAdOpened", to([](IAdListener& l, const ProxyArgs&) { l.onAdOpened(); }))
      .On("onAdOpening", to([](IAdListener& l, const ProxyArgs&) { l.onAdOpening(); }))
      .On("onAdStarted", to([](IAdListener& l, const ProxyArgs&) { l.onAdStarted(); }))
      .On("onAdClosed", to([](IAdListener& l, const ProxyArgs&) { l.onAdClosed(); }))
      .On("onAdRewarded", to([](IAdListener& l, const ProxyArgs& a) { l.onAdRewarded(a.String(0), a.Float(1)); }))
      .On("onAdLeftApplication", to([](IAdListener& l, const ProxyArgs&) { l.onAdLeftApplication(); }))
      .On("onAdCompleted", to([](IAdListener& l, const ProxyArgs&) { l.onAdCompleted(); }))
      .Create();
}

Engine::Java::Object JavaAdPosition(Api::AdPosition position) {
  const std::string type = SdkType("AdPosition");
  const std::string_view name = Api::JavaConstantName(position);
  // A Java enum constant is a static field of its own class, so the same type name serves for the
  // class and the field.
  return Engine::Java::Class::Find(type).GetStaticObject(name, type);
}

}  // namespace MyApp::Android
