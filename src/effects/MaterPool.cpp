/*
 * Awake publishes the component in a static reference, and OnDestroy clears that only while it
 * still names this one, sparing a newer instance.
 */
#include "effects/MaterPool.h"

#include "engine/log/Log.h"

namespace UI {

void MaterPool::Awake() { Instace = this; }

void MaterPool::OnDestroy() {
  if (Instace.Get() == this) Instace = nullptr;
}

MaterPool* MaterPool::Get(const char* caller) {
  MaterPool* pool = Instace.Get();
  if (!pool || pool->IsDestroying()) {
    Engine::Log::Warn("{}: the scene has no MaterPool; nothing done", caller);
    return nullptr;
  }
  return pool;
}

}  // namespace UI
