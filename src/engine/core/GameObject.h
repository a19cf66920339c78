#pragma once
// A scene object: a name, an active flag, a UI transform, ordered children and components.
// A parent owns its children; everyone else holds a Ref<GameObject>. Sibling order is draw
// order (the last child draws on top).
//
// Transform: the local position places this object's pivot in its parent's space (the parent's
// pivot is the origin there); then rotation (degrees about z, counter-clockwise with y up) and
// scale apply about the pivot. The object's rectangle spans LocalRect() around the pivot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawChanges.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Creates an object in the current world, last among its parent's children (or the roots).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // First active, listed object with this name, searched depth-first from the roots in order.
  // A name with '/' is a path from a root ("Canvas/Board/Cell").
  static GameObject* Find(std::string_view nameOrPath);

  Ref<GameObject> GetRef() { return Ref<GameObject>(this); }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The template this object was instantiated from ("" when built by hand).
  const std::string& TemplateName() const { return _templateName; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Hidden objects (and their subtrees) are never listed by finds and survive scene loads.
  bool Hidden() const;
  void SetHidden(bool hidden) { _hidden = hidden; }

  // Free for the UI (e.g. raycast filtering); 0 by default.
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // ---- hierarchy ----
  GameObject* Parent() const { return _parent; }
  // nullptr makes it a root. Refused (logged) when it would make a cycle or when the object is
  // being destroyed. keepWorldPosition keeps world position, rotation and scale.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  GameObject* Root();
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

  int ChildCount() const { return static_cast<int>(_children.size()); }
  // nullptr (logged) when out of range.
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
  // A direct child by name, or a path of names below this object ("a/b/c"). Inactive
  // children are found too; hidden ones are not.
  GameObject* FindChild(std::string_view nameOrPath) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Destroys every child at the end of the frame.
  void DestroyChildren();

  // ---- transform ----
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { Assign(_localPosition, p); }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { Assign(_localScale, s); }
  float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { Assign(_localRotation, degrees); }
  Vec2 Size() const { return _size; }
  void SetSize(Vec2 size) { Assign(_size, size); }
  void SetWidth(float w) { Assign(_size.x, w); }
  void SetHeight(float h) { Assign(_size.y, h); }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot) { Assign(_pivot, pivot); }
  // The parent's size; (0, 0) for a root.
  Vec2 ParentSize() const;
  // The rectangle in local space, around the pivot.
  Rect LocalRect() const {
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
  }

  // World space (through all parents).
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 LossyScale() const;
  void SetLossyScale(Vec3 world);

  Affine2D LocalMatrix() const { return Affine2D::FromTRS(_localPosition, _localRotation, _localScale); }
  Affine2D WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  // ---- components ----
  // Constructs T(args...) and attaches it; Awake and OnEnable run at once when the object is
  // active (or when the template/scene being built is finished).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Itself first, then its subtree depth-first in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Templates;
  // What is drawn changes only when a value does.
  template <typename T>
  static void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    DrawChanges::Mark();
  }
  explicit GameObject(std::string name) : _name(std::move(name)) {}
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;
  Component* Attach(std::unique_ptr<Component> component);

  std::string _name;
  std::string _templateName;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vec3 _localPosition{};
  Vec3 _localScale{1.0f, 1.0f, 1.0f};
  float _localRotation = 0.0f;
  Vec2 _size{100.0f, 100.0f};
  Vec2 _pivot{0.5f, 0.5f};
  int _layer = 0;
  bool _activeSelf = true;
  bool _hidden = false;
  bool _surviveSceneLoad = false;
};

}  // namespace Engine

#include "engine/core/World.h"
