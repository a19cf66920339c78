/*
 * Holds a process-wide table of named builders and makes object trees from them or from existing
 * objects. Both paths run inside a BuildScope, so no component wakes until the outermost build has
 * finished and names, transforms and active flags are in place. Copying an object prefers its
 * recorded template, which brings its components back; without one, just the tree structure is
 * copied.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
struct State {
  std::map<std::string, Templates::Builder, std::less<>> builders;
};
State& S() {
  static State s;
  return s;
}

// Closes the build on each way out, early returns and exceptions included; a missed EndBuild would
// leave later components queued and never woken.
struct BuildScope {
  World& w;
  explicit BuildScope(World& world) : w(world) { w.BeginBuild(); }
  ~BuildScope() { w.EndBuild(); }
};

void CopyTransform(const GameObject& from, GameObject& to, bool keepWorldPosition) {
  to.SetSize(from.Size());
  to.SetPivot(from.Pivot());
  to.SetLayer(from.Layer());
  if (keepWorldPosition) {
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    to.SetLossyScale(from.LossyScale());
  } else {
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
  }
}

// Copies names, transforms and flags of from's subtree below `to`; counts skipped components.
int CopyStructure(const GameObject& from, GameObject& to) {
  // The count includes the whole subtree: 2 components here and 1 on a child give 3 in the
  // caller's warning.
  int skipped = static_cast<int>(from.Components().size());
  for (const auto& child : from.Children()) {
    GameObject* c = GameObject::Create(child->Name(), &to);
    CopyTransform(*child, *c, false);
    // Only the topmost hidden object of a branch gets the flag; below a hidden parent the copy's
    // flag is false.
    c->SetHidden(child->Hidden() && !from.Hidden());
    c->SetActive(child->ActiveSelf());
    skipped += CopyStructure(*child, *c);
  }
  return skipped;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
  if (!builder) {
    Log::Error("Template '{}' registered without a builder; ignored", name);
    return;
  }
  S().builders[name] = std::move(builder);
}

bool Templates::Has(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

const Templates::Builder* Templates::Find(std::string_view name) {
  auto it = S().builders.find(name);
  return it == S().builders.end() ? nullptr : &it->second;
}

void Templates::ResetState() { S() = State{}; }

GameObject* Templates::Build(std::string_view templateName, GameObject* parent, bool keepWorldPosition) {
  const Templates::Builder* found = Templates::Find(templateName);
  if (!found) {
    Log::Error("Template '{}' is not registered", templateName);
    return nullptr;
  }
  const Templates::Builder builder = *found;  // the registry may change while it builds
  World& w = World::Get();
  BuildScope scope(w);
  GameObject* root = w.CreateObject(std::string(templateName) + "(Clone)", parent);
  root->_templateName = std::string(templateName);
  // When the builder fails, Destroy marks the partly built tree before the scope closes, so
  // TryAwake skips its components.
  if (!Guarded([&] { builder(*root); }, [&] { return fmt::format("Template '{}'", templateName); })) {
    w.Destroy(root);
    return nullptr;
  }
  if (keepWorldPosition && parent) {
    // The builder's values were meant as world values.
    const Vec3 p = root->LocalPosition();
    const float r = root->LocalRotation();
    const Vec3 s = root->LocalScale();
    // All three values were read before this first write, which changes the local position. Under
    // an unrotated, unscaled parent at x = 10, a builder's x = 3 becomes world x = 3, not 13.
    root->SetPosition(p);
    root->SetRotation(r);
    root->SetLossyScale(s);
  }
  return root;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool keepWorldPosition) {
  if (!original) {
    Log::Error("Instantiate of a missing object");
    return nullptr;
  }
  World& w = World::Get();
  BuildScope scope(w);
  GameObject* copy = nullptr;
  if (!original->TemplateName().empty() && Templates::Has(original->TemplateName())) {
    // World placement is left to CopyTransform below. The nested scope takes the build depth from
    // 1 to 2 and back, so Awake still waits for this function's own scope.
    copy = Instantiate(original->TemplateName(), parent, false);
    if (!copy) return nullptr;
  } else {
    copy = w.CreateObject(original->Name(), parent);
    const int skipped = CopyStructure(*original, *copy);
    if (skipped > 0) {
      Log::Warn("Instantiate of '{}': {} components cannot be copied without a template", original->Name(),
                skipped);
    }
  }
  // Replaces the name Build gave. Copying "IceEff(Clone)" therefore gives "IceEff(Clone)(Clone)".
  copy->SetName(original->Name() + "(Clone)");
  CopyTransform(*original, *copy, keepWorldPosition);
  copy->SetActive(original->ActiveSelf());
  return copy;
}

}  // namespace Engine
