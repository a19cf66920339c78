/*
 * Keeps a static list of enabled touchables, which the touch manager consults before it raycasts
 * for a target. OnEnable and OnDisable maintain the list, and each read first removes entries
 * whose object is gone. The remaining methods convert screen points to local space, forward finger
 * events to the element's own callbacks, and find or add the component on an object.
 */
#include "input/Touchable.h"

#include <algorithm>
#include <limits>

#include "engine/ui/EventSystem.h"

namespace Trel {
namespace {

std::vector<Engine::Ref<Touchable>>& List() {
  static std::vector<Engine::Ref<Touchable>> list;
  return list;
}

// Touchables of an earlier world or scene read as absent; they never count as enabled.
void DropDead() {
  std::erase_if(List(), [](const Engine::Ref<Touchable>& t) { return !t.IsAlive(); });
}

}  // namespace

const std::vector<Engine::Ref<Touchable>>& Touchable::TouchableList() {
  DropDead();
  return List();
}

// Relies on TouchableList removing dead entries first; otherwise leftovers of an unloaded scene
// would count as enabled.
bool Touchable::AnyEnabled() { return !TouchableList().empty(); }

void Touchable::OnEnable() {
  DropDead();
  List().push_back(Engine::Ref<Touchable>(this));
}

void Touchable::OnDisable() {
  const std::uint64_t id = InstanceId();
  // Matches by instance id and sweeps out dead entries in the same walk.
  std::erase_if(List(), [id](const Engine::Ref<Touchable>& t) { return t.Id() == id || !t.IsAlive(); });
}

bool Touchable::ToLocal(Engine::Vec2 screenPos, Engine::Vec2& localPos) const {
  const float inf = std::numeric_limits<float>::infinity();
  Engine::GameObject* go = GetGameObject();
  if (go == nullptr || !Engine::EventSystem::ScreenPointToLocalPointInRectangle(go, screenPos, localPos)) {
    // Overwrites whatever the failed conversion left, so a caller that ignores the result gets a
    // point outside any finite rectangle.
    localPos = {-inf, -inf};
    return false;
  }
  return true;
}

void Touchable::EventFingerDown(const TouchFinger& /*finger*/) {
  // An empty std::function throws when called, so each forwarder tests its callback first. The
  // callback receives the touchable, not the finger.
  if (OnTouchDown) OnTouchDown(*this);
}
void Touchable::EventFingerMove(const TouchFinger& /*finger*/) {
  if (OnTouchMove) OnTouchMove(*this);
}
void Touchable::EventFingerUp(const TouchFinger& /*finger*/) {
  if (OnTouchUp) OnTouchUp(*this);
}
void Touchable::EventFingerTap(const TouchFinger& /*finger*/) {
  if (OnTouchTap) OnTouchTap(*this);
}
void Touchable::EventFingerSwipe(const TouchFinger& /*finger*/) {
  if (OnTouchSwipe) OnTouchSwipe(*this);
}

Touchable* Touchable::GetTouchable(Engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  // An existing component is returned as it is, so repeated calls do not stack a second one.
  if (auto* t = object->GetComponent<Touchable>()) return t;
  return object->AddComponent<Touchable>();
}

void Touchable::ResetState() { List().clear(); }

}  // namespace Trel
