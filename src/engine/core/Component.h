#pragma once
// A behaviour attached to a GameObject. The world calls the notifications below in this order:
//   Awake            once, when the component exists on an active object (for objects built by a
//                    template or a scene: after the whole tree is built and wired)
//   OnEnable         each time it becomes enabled on an active object (right after Awake too)
//   Start/StartAsync once, in the frame after it became enabled, before its first Update;
//                    StartAsync's task runs as a routine on the component, so a first frame can
//                    await (Update already runs while it waits)
//   Update, LateUpdate  every frame while enabled and active
//   OnDisable        when disabled, deactivated, or before destruction
//   OnDestroy        once, at the end of the frame in which it (or its object) was destroyed,
//                    only if Awake ran
// OnApplicationPause / OnApplicationQuit go to every awake component of an active object.
// A throw out of any of them is logged once and the frame goes on.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Task.h"

namespace Engine {

class GameObject;

class Component : public Object {
 public:
  GameObject* GetGameObject() const { return _gameObject; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake, on an object active in the hierarchy, not being destroyed.
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Runs the task as a routine owned by this component (it ends when the component is
  // destroyed). Runs at once up to its first wait.
  template <typename T>
  RoutineId StartRoutine(Task<T> task);
  // The callable (typically a lambda returning Task<>) is kept alive with the routine.
  template <typename F>
    requires std::is_invocable_v<F&>
  RoutineId StartRoutine(F&& callable);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual Task<> StartAsync() { return {}; }
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  enum class Stage : std::uint8_t { Created, Awake, Started, Destroyed };

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _enabledNotified = false;  // OnEnable ran and OnDisable has not
  Stage _stage = Stage::Created;
  // Set when Start is due; the world keeps such components in its start queue.
  bool _startQueued = false;
};

}  // namespace Engine

#include "engine/core/GameObject.h"
