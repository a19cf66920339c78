#pragma once
// Scene-wide managers: the first copy to wake becomes the Instance; a later copy destroys its
// own object. Typical use in a component's Awake:
//
//   static inline Engine::Ref<SdkProxyController> Instance;
//   void Awake() override {
//     if (!Engine::ClaimInstance(Instance, this)) return;
//     Engine::DontDestroyOnLoad(GetGameObject());
//   }
//
// The handle reads as absent once the instance is destroyed (and in a new world).
#include "engine/core/World.h"

namespace Engine {

template <typename T>
bool ClaimInstance(Ref<T>& instance, T* self) {
  if (T* current = instance.Get(); current && current != self && !current->IsDestroying()) {
    World::Get().Destroy(self->GetGameObject());
    return false;
  }
  instance = Ref<T>(self);
  return true;
}

}  // namespace Engine
