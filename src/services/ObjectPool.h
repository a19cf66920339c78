#pragma once
// Idle copies of one template, so effects and block views that come and go many times a turn
// reuse objects instead of building new trees. The template is either a registered template
// name or a scene object (copied through Engine::Instantiate); until one is given the pool
// hands out nothing.
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Other {

class ObjectPool {
 public:
  // Sets the template and makes `count` copies without parent, each deactivated and idle.
  void CreateObject(const Engine::GameObject* templateObject, int count, bool worldPositionStays = false);
  void CreateObject(std::string_view templateName, int count, bool worldPositionStays = false);

  // The first idle copy, activated; a fresh copy (as active as the template) when none is
  // idle. The caller sets parent, scale and position every time. Null (logged) without a
  // template.
  Engine::GameObject* Get();
  // Detaches obj, deactivates it and makes it the last idle copy. Null is ignored; an object
  // already idle is not listed twice.
  void Put(Engine::GameObject* obj);

  bool HaveObjectBase() const;
  int IdleCount() const { return static_cast<int>(_list.size()); }

 private:
  Engine::GameObject* MakeCopy() const;

  Engine::Ref<Engine::GameObject> _templateObject;
  std::string _templateName;
  bool _worldPositionStays = false;
  std::deque<Engine::Ref<Engine::GameObject>> _list;
};

}  // namespace Other
