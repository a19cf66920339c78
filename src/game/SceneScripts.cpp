/*
 * Keeps one weak reference to the game screen's object, found by name in InitData; later lookups
 * read that reference and never search the world again.
 */
#include "game/SceneScripts.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GamePlayDialog.h"

namespace UI {
namespace {
Engine::Ref<Engine::GameObject>& Object() {
  static Engine::Ref<Engine::GameObject> ref;
  return ref;
}
}  // namespace

void SceneScripts::InitData() {
  Engine::World* world = Engine::World::Current();
  Engine::GameObject* go = world ? world->Find(GamePlayObjectName) : nullptr;
  if (!go) Engine::Log::Warn("SceneScripts: no scene object \"{}\"", GamePlayObjectName);
  // Assigned even when nothing was found, so an object from an earlier scene is dropped.
  Object() = go;
}

Engine::GameObject* SceneScripts::GamePlayObject() {
  Engine::GameObject* go = Object().Get();
  return go && !go->IsDestroying() ? go : nullptr;
}

GamePlayDialog* SceneScripts::GamePlayScript() { return Get<GamePlayDialog>(); }

void SceneScripts::ResetState() { Object() = nullptr; }

}  // namespace UI
