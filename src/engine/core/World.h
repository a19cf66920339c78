#pragma once
// The world: owns the object tree, the time, the timed calls and the routines, and steps the
// frame. One world exists at a time (tests make a fresh one per test).
//
// Frame order of Step(dt):
//   Input hooks → Start of new components → Update → timed calls, then routines →
//   Tweens hooks → LateUpdate → end-of-frame waits → deferred destruction (and a pending
//   scene load) → Render hooks.
// Every phase runs its hooks (AddFrameHook) after the engine's own work of that phase; the
// input, tween, network and render services plug in there without the core knowing them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimedCalls.h"
#include "engine/time/Time.h"

namespace Engine::Sys {
class ManualRealtime;
}

namespace Engine {

enum class FramePhase : std::uint8_t {
  Input,
  Start,
  Update,
  TimedCalls,  // timed calls and routines
  Tweens,
  LateUpdate,
  EndOfFrame,
  Destruction,
  Render,
};
inline constexpr int FramePhaseCount = 9;

using HookId = std::uint64_t;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  // The current world; throws std::logic_error when there is none (a programming error).
  static World& Get();

  // ---- the frame ----
  // One logic frame of dt unscaled seconds (negative or NaN counts as 0). Refused when called
  // from inside a frame. A window loop that runs several steps before drawing passes
  // render = false for all but the last, so the Render hooks run once.
  void Step(double dt = Time::DefaultStep, bool render = true);
  // Steps whole frames of dt until `seconds` have passed.
  void RunFor(double seconds, double dt = Time::DefaultStep);
  // Steps until done() answers true (checked after each frame) or maxSeconds have passed;
  // returns whether it came true. For tests and tools: "step until input reopens".
  bool RunUntil(const std::function<bool()>& done, double maxSeconds, double dt = Time::DefaultStep);
  bool InFrame() const { return _inFrame; }
  FramePhase Phase() const { return _phase; }
  // Headless runs: every Step also advances this hand-driven real-time clock by dt.
  void DriveRealtime(Sys::ManualRealtime* clock) { _realtime = clock; }

  // Hooks of one phase run in (order, then registration) order. Added during a frame they
  // start with the next run of that phase; removed, they never run again.
  HookId AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemoveFrameHook(HookId id);

  // ---- objects ----
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
  GameObject* Find(std::string_view nameOrPath) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Marks an object (with its subtree) or a component; it goes away at the end of the frame.
  // Handles keep resolving until then. Null is ignored.
  void Destroy(Object* object);
  // Destroys after game seconds (dropped if the object is destroyed before).
  void Destroy(Object* object, double seconds);
  // Keeps the object's whole tree (from its root) across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Live objects and components.
  std::size_t ObjectCount() const { return _liveCount; }

  // Templates and scenes build whole trees; Awake runs once the outermost build ends, so
  // builders can wire fields first.
  void BeginBuild() { ++_buildDepth; }
  void EndBuild();

  // ---- scenes ----
  // Immediate when called from the top level outside a frame (app start-up, tests); from game
  // code or inside a frame, at the next destruction phase (the end of this frame, or of the next
  // Step outside a frame).
  void LoadScene(const std::string& name);
  const std::string& SceneName() const { return _sceneName; }

  // ---- time services ----
  RoutineScheduler& Routines() { return _routineScheduler; }
  TimedCalls& Timers() { return _timers; }
  // A routine owned by the world itself (it ends with the world).
  template <typename T>
  RoutineId StartRoutine(Task<T> task) {
    return _routineScheduler.Start(std::move(task), nullptr);
  }

  // ---- application ----
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Used by GameObject and Component.
  void OnComponentAdded(Component* c);
  void OnActiveChanged(GameObject* root, bool nowActive);
  void OnComponentEnabledChanged(Component* c);

 private:
  void Register(Object* o);
  void Unregister(Object* o);
  void TryAwake(Component* c);
  void NotifyEnable(Component* c);
  void NotifyDisable(Component* c);
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroyQueue();
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ApplySceneLoad(const std::string& name);
  static std::string Describe(const Component* c, const char* notification);
  // Guarded, counting how deep game code is on the stack.
  template <typename F, typename D>
  bool Call(F&& f, D&& describe);

  struct Hook {
    HookId id;
    int order;
    std::function<void()> fn;
    bool removed = false;
  };

  std::vector<Detail::Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _liveCount = 0;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<Component*> _components;  // live components in creation order
  std::vector<Ref<Component>> _buildQueue;
  int _buildDepth = 0;
  std::vector<Ref<Object>> _destroyQueue;
  std::vector<Hook> _hooks[FramePhaseCount];
  std::vector<std::pair<FramePhase, Hook>> _pendingHooks;  // added while hooks run
  bool _hooksRunning = false;
  int _destroyDepth = 0;
  int _callbackDepth = 0;
  HookId _nextHookId = 1;
  RoutineScheduler _routineScheduler;
  TimedCalls _timers;
  Sys::ManualRealtime* _realtime = nullptr;
  std::optional<std::string> _pendingScene;
  std::string _sceneName;
  FramePhase _phase = FramePhase::Input;
  bool _inFrame = false;
  bool _quitRequested = false;
  bool _tearingDown = false;
};

// Unity-style shorthands for the current world.
inline void Destroy(Object* object) {
  if (World* w = World::Current()) w->Destroy(object);
}
inline void Destroy(Object* object, double seconds) {
  if (World* w = World::Current()) w->Destroy(object, seconds);
}
inline void DontDestroyOnLoad(GameObject* object) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

// ---- templates of GameObject, Component and World (here, where all three are complete) ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  Attach(std::move(owned));
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : _children) {
    if (!includeInactive && !child->_activeSelf) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    for (const auto& c : go->_components) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it) {
      if (includeInactive || (*it)->_activeSelf) stack.push_back(it->get());
    }
  }
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->_parent) {
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <typename T>
RoutineId Component::StartRoutine(Task<T> task) {
  return World::Get().Routines().Start(std::move(task), this);
}

template <typename F>
  requires std::is_invocable_v<F&>
RoutineId Component::StartRoutine(F&& callable) {
  return World::Get().Routines().StartCallable(std::forward<F>(callable), this);
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : _components) {
    if (!c) continue;
    if (auto* t = dynamic_cast<T*>(c)) {
      GameObject* go = c->GetGameObject();
      if (go->Hidden() || (!includeInactive && !go->ActiveInHierarchy())) continue;
      return t;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : _components) {
    if (!c) continue;
    if (auto* t = dynamic_cast<T*>(c)) {
      GameObject* go = c->GetGameObject();
      if (go->Hidden() || (!includeInactive && !go->ActiveInHierarchy())) continue;
      out.push_back(t);
    }
  }
  return out;
}

}  // namespace Engine
