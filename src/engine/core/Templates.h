#pragma once
// Templates (prefabs): named builders that fill a fresh root object with children and
// components and wire their fields. Instantiate names the copy "<template>(Clone)".
//
//   Templates::Register("IceEff", [](GameObject& root) { root.AddComponent<IceEff>(); ... });
//   GameObject* eff = Instantiate("IceEff", blockView, false);
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Engine {

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(std::string_view name);
  static void ResetState();
  static const Builder* Find(std::string_view name);

  // See Instantiate below.
  static GameObject* Build(std::string_view templateName, GameObject* parent, bool keepWorldPosition);
};

// Builds a copy of the template under parent (a root when null). With keepWorldPosition the
// template's root transform is taken as world values; otherwise as local values under parent.
// Awake of the new components runs before this returns (when the parent is active).
// An unknown template or a throwing builder is logged and gives nullptr.
inline GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr,
                               bool keepWorldPosition = false) {
  return Templates::Build(templateName, parent, keepWorldPosition);
}

// A copy of an existing object named "<its name>(Clone)". An object made from a template is
// rebuilt by that template, then takes the original root's transform, size, pivot, layer and
// active flag. Other objects are copied structurally (names, transforms, active flags of the
// whole tree); their components cannot be copied and are left out with one log line.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool keepWorldPosition = false);

}  // namespace Engine
