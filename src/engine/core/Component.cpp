/*
 * Passes enable changes and routine stops on to the current world, and skips that step when there
 * is none.
 */
#include "engine/core/Component.h"

#include "engine/core/DrawChanges.h"

#include "engine/core/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  DrawChanges::Mark();
  if (World* w = World::Current()) w->OnComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  // _enabled alone is not enough: OnEnable must have run.
  return _enabledNotified && !IsDestroying();
}

void Component::StopRoutine(RoutineId id) {
  if (World* w = World::Current()) w->Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (World* w = World::Current()) w->Routines().StopAllOf(this);
}

}  // namespace Engine
