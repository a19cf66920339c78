#pragma once
// A component base whose one instance is found, or made, on first access:
//   class TimeInfo : public MyApp::Utils::Singleton<TimeInfo> { ... };
//   TimeInfo::Instance()->StartGetData(...);
// An existing component of the type in the scene is adopted; otherwise a "[Singleton]"
// object that survives scene loads is made for it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace MyApp::Utils {

template <typename T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() {
    if (T* current = _instance.Get()) return current;
    Engine::World& world = Engine::World::Get();
    if (T* found = world.FindObjectOfType<T>()) {
      _instance = Engine::Ref<T>(found);
      return found;
    }
    Engine::GameObject* go = world.CreateObject("[Singleton]");
    world.DontDestroyOnLoad(go);
    T* made = go->AddComponent<T>();
    _instance = Engine::Ref<T>(made);
    return made;
  }
  static void SetInstance(T* value) { _instance = Engine::Ref<T>(value); }

 private:
  static inline Engine::Ref<T> _instance;
};

}  // namespace MyApp::Utils
