/*
 * Keeps the object tree and derives world-space values from it. Ownership runs down through
 * _children, with the world holding the roots, while _parent points back up; Siblings hides that
 * difference from the code that moves objects. Only local transforms are stored, so world getters
 * walk the parents on each call and world setters convert back to local values. Changes to the
 * tree mark DrawChanges, and the world is told when an object's activity in the hierarchy changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

GameObject::~GameObject() {
  // Children and components go without notifications: the world has already sent them.
  _components.clear();
  _children.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::Current();
  return w ? w->Find(nameOrPath) : nullptr;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* go = this; go; go = go->_parent) {
    if (!go->_activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Under an inactive ancestor the effective state stays inactive either way, so only the flag
  // changes and the world is not told.
  const bool parentActive = !_parent || _parent->ActiveInHierarchy();
  _activeSelf = active;
  DrawChanges::Mark();
  if (parentActive) World::Get().OnActiveChanged(this, active);
}

bool GameObject::Hidden() const {
  for (const GameObject* go = this; go; go = go->_parent) {
    if (go->_hidden) return true;
  }
  return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  if (_parent) return _parent->_children;
  // The world exposes its roots as const; the cast lets roots be moved and reordered like any
  // other children.
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(World::Get().Roots());
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == _parent) return;
  if (IsDestroying()) {
    Log::Warn("SetParent on '{}' ignored: it is being destroyed", _name);
    return;
  }
  // IsChildOf counts the object itself, so this also refuses making it its own parent.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent of '{}' under '{}' refused: it would make a cycle", _name, parent->_name);
    return;
  }
  // World values depend on the old parent chain and must be read before _parent changes.
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  const bool wasActive = ActiveInHierarchy();

  DrawChanges::Mark();
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership leaves the slot before the erase, which would otherwise destroy this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  // Siblings follows _parent, so from here on it returns the new list.
  _parent = parent;
  Siblings().push_back(std::move(self));

  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    SetLossyScale(worldScale);
  }
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) World::Get().OnActiveChanged(this, nowActive);
}

GameObject* GameObject::Root() {
  GameObject* go = this;
  while (go->_parent) go = go->_parent;
  return go;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* go = this; go; go = go->_parent) {
    if (go == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Error("GetChild({}) of '{}' out of range (it has {} children)", index, _name, ChildCount());
    return nullptr;
  }
  return _children[static_cast<std::size_t>(index)].get();
}

// Takes one path part per round: "a/b" looks for "a", then for "b" below it. Empty parts are
// skipped, so "a//b" works the same. The first match in sibling order is final: if it lacks the
// rest of the path, a later child of the same name is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* go = this;
  while (!path.empty() && go) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : go->_children) {
      if (child->_name == part && !child->_hidden) {
        next = child.get();
        break;
      }
    }
    go = next;
  }
  // A path with no names, such as "" or "/", never leaves this object and counts as not found.
  return go == this ? nullptr : const_cast<GameObject*>(go);
}

int GameObject::SiblingIndex() const {
  const auto& sib = Siblings();
  for (std::size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& sib = Siblings();
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  auto self = std::move(sib[static_cast<std::size_t>(from)]);
  sib.erase(sib.begin() + from);
  // The index is the final position, so no correction for the erase is needed: in A B C D, moving
  // A to 2 gives B C A D.
  sib.insert(sib.begin() + to, std::move(self));
  DrawChanges::Mark();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

void GameObject::DestroyChildren() {
  World& w = World::Get();
  // The loop walks the live list, which relies on Destroy leaving removal to the end of the frame.
  for (const auto& child : _children) w.Destroy(child.get());
}

Vec2 GameObject::ParentSize() const { return _parent ? _parent->_size : Vec2{}; }

Affine2D GameObject::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the nearest parent's map first
  // and the root's last.
  for (const GameObject* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

Vec3 GameObject::Position() const {
  // The pivot lies in the parent's space, so the object's own rotation and scale play no part:
  // local x 3 under an unrotated parent at 10 with scale 2 is at 16.
  return _parent ? _parent->WorldMatrix().Apply(_localPosition) : _localPosition;
}

void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(_parent ? _parent->WorldMatrix().Inverse().Apply(world) : world);
}

float GameObject::Rotation() const {
  float r = 0.0f;
  // The sum is not wrapped: 270 under 180 reads 450.
  for (const GameObject* go = this; go; go = go->_parent) r += go->_localRotation;
  return r;
}

void GameObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (_parent ? _parent->Rotation() : 0.0f));
}

Vec3 GameObject::LossyScale() const {
  Vec3 s = _localScale;
  for (const GameObject* p = _parent; p; p = p->_parent) {
    s.x *= p->_localScale.x;
    s.y *= p->_localScale.y;
    s.z *= p->_localScale.z;
  }
  return s;
}

void GameObject::SetLossyScale(Vec3 world) {
  const Vec3 ps = _parent ? _parent->LossyScale() : Vec3{1.0f, 1.0f, 1.0f};
  // A collapsed parent axis cannot be undone; keep the local value there.
  auto div = [](float w, float p, float keep) { return p != 0.0f ? w / p : keep; };
  // A world scale of 3 under a parent scale of 2 stores 1.5.
  SetLocalScale({div(world.x, ps.x, _localScale.x), div(world.y, ps.y, _localScale.y),
                 div(world.z, ps.z, _localScale.z)});
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  DrawChanges::Mark();
  // The world may run Awake and OnEnable right here, so the back pointer and ownership must
  // already be in place.
  World::Get().OnComponentAdded(raw);
  return raw;
}

}  // namespace Engine
