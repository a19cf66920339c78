/*
 * Looks up the SDK's Java classes for a client and keeps a per-frame hook in the current world
 * that runs the SDK's queued callbacks.
 */
#include "platform/android/JavaSdk.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/java/Jvm.h"

namespace MyApp::Android {
namespace {

struct PumpState {
  Engine::World* world = nullptr;
  // Held by the hook's closure: it expires with that world, even if a new one takes its address.
  std::weak_ptr<int> hookToken;
};

PumpState& Pump() {
  static PumpState state;
  return state;
}

}  // namespace

std::string SdkType(const char* simpleName) { return std::string(SdkPackage) + simpleName; }

// Members are initialized in declaration order, so sdk must stay declared before helper, which is
// built from it.
JavaSdk::JavaSdk()
    : playerClass(Engine::Java::Class::Find(Engine::Java::Jvm::PlayerClass)),
      activity(Engine::Java::Jvm::CurrentActivity().As("java.lang.Object")),
      sdk(Engine::Java::Class::Find(SdkType("SdkProxy"))),
      helper(sdk ? sdk.New() : Engine::Java::Object()) {
  JavaCallbackPump::EnsureInstalled();
}

const Engine::Java::Class& JavaSdk::Sdk() const {
  JavaCallbackPump::EnsureInstalled();
  return sdk;
}

void JavaCallbackPump::EnsureInstalled() {
  PumpState& s = Pump();
  Engine::World* world = Engine::World::Current();
  // The address alone is not enough, since a new world may be allocated where the old one was; the
  // token tells them apart.
  if (world == nullptr || (world == s.world && !s.hookToken.expired())) return;
  auto token = std::make_shared<int>(0);
  // The closure captures the token only to own it, so it expires when the world discards the hook.
  world->AddFrameHook(Engine::FramePhase::Input, [token] { Drain(); });
  s.world = world;
  s.hookToken = token;
}

int JavaCallbackPump::Drain() {
  // Returning before the static lookup keeps the class from being searched for, and cached, while
  // there is no JVM.
  if (!Engine::Java::Jvm::Available()) return 0;
  static const Engine::Java::Class sdk = Engine::Java::Class::Find(SdkType("SdkProxy"));
  return sdk ? sdk.CallStatic<int>("runMainThreadTasks") : 0;
}

}  // namespace MyApp::Android
