/*
 * Hands out copies of one template and takes them back for reuse. CreateObject sets the template
 * and fills a queue; Get takes from its front and Put adds at its back, so the copy idle longest
 * goes out first. Copies in use are not tracked and come back only through Put.
 */
#include "services/ObjectPool.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Other {

void ObjectPool::CreateObject(const Engine::GameObject* templateObject, int count, bool worldPositionStays) {
  _templateObject = Engine::Ref<Engine::GameObject>(const_cast<Engine::GameObject*>(templateObject));
  // MakeCopy and HaveObjectBase look at the name first, so a name left from an earlier call would
  // win over this object.
  _templateName.clear();
  _worldPositionStays = worldPositionStays;
  for (int i = 0; i < count; ++i) {
    if (Engine::GameObject* copy = MakeCopy()) {
      copy->SetActive(false);
      _list.push_back(copy->GetRef());
    }
  }
}

void ObjectPool::CreateObject(std::string_view templateName, int count, bool worldPositionStays) {
  // Cleared so that an empty name leaves no template at all, rather than the earlier object.
  _templateObject = nullptr;
  _templateName = std::string(templateName);
  _worldPositionStays = worldPositionStays;
  for (int i = 0; i < count; ++i) {
    if (Engine::GameObject* copy = MakeCopy()) {
      copy->SetActive(false);
      _list.push_back(copy->GetRef());
    }
  }
}

bool ObjectPool::HaveObjectBase() const {
  if (!_templateName.empty()) return Engine::Templates::Has(_templateName);
  return static_cast<bool>(_templateObject);
}

Engine::GameObject* ObjectPool::MakeCopy() const {
  if (!_templateName.empty()) return Engine::Instantiate(_templateName, nullptr, _worldPositionStays);
  if (const Engine::GameObject* t = _templateObject.Get()) return Engine::Instantiate(t, nullptr, _worldPositionStays);
  Engine::Log::Warn("ObjectPool: no template");
  return nullptr;
}

Engine::GameObject* ObjectPool::Get() {
  // Idle copies can be destroyed behind the pool's back (a scene load drops roots).
  while (!_list.empty()) {
    Engine::GameObject* obj = _list.front().Get();
    _list.pop_front();
    if (obj && !obj->IsDestroying()) {
      obj->SetActive(true);
      return obj;
    }
  }
  return MakeCopy();
}

void ObjectPool::Put(Engine::GameObject* obj) {
  if (!obj || obj->IsDestroying()) return;
  const Engine::Ref<Engine::GameObject> ref = obj->GetRef();
  // Without a parent, the idle copy is not destroyed along with the object it was last shown
  // under.
  obj->SetParent(nullptr, false);
  obj->SetActive(false);
  // A second entry would let Get hand the same object to two callers.
  if (std::find(_list.begin(), _list.end(), ref) != _list.end()) return;
  _list.push_back(ref);
}

}  // namespace Other
