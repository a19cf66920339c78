/*
 * Returns one hidden object that outlives scene loads, creating it on demand and again whenever
 * the kept reference has gone null.
 */
#include "services/Utils.h"

#include "engine/core/World.h"

namespace Trel {
namespace {
Engine::Ref<Engine::GameObject> g_utility;
}

Engine::GameObject* Utils::UtilityGameObject() {
  if (Engine::GameObject* existing = g_utility.Get()) return existing;
  Engine::World& world = Engine::World::Get();
  Engine::GameObject* go = world.CreateObject("TrelUtilityGameObject");
  go->SetHidden(true);
  world.DontDestroyOnLoad(go);
  g_utility = Engine::Ref<Engine::GameObject>(go);
  return go;
}

}  // namespace Trel
