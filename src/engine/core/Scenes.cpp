/*
 * Keeps one process-wide table from scene name to builder and forwards loads to the current world.
 * The world asks for the builder by name only when it applies the load.
 */
#include "engine/core/Scenes.h"

#include <map>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
struct State {
  std::map<std::string, Scenes::Builder_t, std::less<>> builders;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Scenes::Register(const std::string& name, Builder_t builder) {
  if (!builder) {
    Log::Error("Scene '{}' registered without a builder; ignored", name);
    return;
  }
  // Registering a name again replaces its builder; a load still pending then runs the new one,
  // since the world stores only the name.
  S().builders[name] = std::move(builder);
}

bool Scenes::Has(const std::string& name) { return S().builders.contains(name); }

Scenes::Builder_t Scenes::Builder(const std::string& name) {
  auto it = S().builders.find(name);
  return it == S().builders.end() ? Builder_t{} : it->second;
}

void Scenes::Load(const std::string& name) {
  World* w = World::Current();
  if (!w) {
    Log::Error("Scenes::Load('{}') without a world", name);
    return;
  }
  w->LoadScene(name);
}

const std::string& Scenes::CurrentName() {
  static const std::string none;
  World* w = World::Current();
  return w ? w->SceneName() : none;
}

void Scenes::ResetState() { S() = State{}; }

}  // namespace Engine
