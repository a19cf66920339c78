/*
 * Turns a skeleton description into a tree of child objects and moves them by keyframes. Setting a
 * description tears down the old objects, hands the data to the animation state and builds the new
 * ones. Each step then advances the state and writes its pose over the rest pose. The
 * description's parts, the objects and the rest poses share one index, so they must stay in the
 * same order.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Engine {

// One state object serves the component for life; a new description is set inside it, so it is
// never replaced.
SkeletonAnimation::SkeletonAnimation() : _state(std::make_unique<AnimationState>(nullptr)) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data) {
  for (const auto& part : _parts) {
    if (GameObject* go = part.Get()) Destroy(go);
  }
  _parts.clear();
  _rest.clear();
  _data = std::move(data);
  _state->SetData(_data);
  if (_data) BuildParts();
}

void SkeletonAnimation::SetSkeletonPath(std::string_view path) { SetSkeletonData(SkeletonData::Load(path)); }

void SkeletonAnimation::BuildParts() {
  GameObject* self = GetGameObject();
  if (self == nullptr) return;
  for (const SkeletonPart& p : _data->Parts()) {
    GameObject* parent = self;
    // A parent was built earlier in this loop, so its index is below the current size: the second
    // part, with parent 0, finds size 1. An index of -1, or a parent object already gone, falls
    // back to this component's object.
    if (p.parent >= 0 && p.parent < static_cast<int>(_parts.size())) {
      if (GameObject* go = _parts[static_cast<std::size_t>(p.parent)].Get()) parent = go;
    }
    GameObject* go = GameObject::Create(p.name, parent);
    // Parts are the view's own pieces: finds by name must keep reaching the game's objects.
    go->SetHidden(true);
    go->SetLocalPosition({p.position.x, p.position.y, 0.0f});
    go->SetLocalRotation(p.rotation);
    go->SetPivot(p.pivot);
    go->SetSize(p.size);
    if (!p.sprite.empty() || p.coloured) {
      auto* image = go->AddComponent<Image>();
      image->SetRaycastTarget(false);
      image->SetColor(p.color);
      if (!p.sprite.empty()) image->SetSpritePath(p.sprite);
      if (!p.sprite.empty() && (p.size.x <= 0.0f || p.size.y <= 0.0f)) image->SetNativeSize();
    }
    _parts.emplace_back(go);
    // Taken once position, rotation, pivot and size are set, since ApplyPose returns to it before
    // every pose.
    _rest.push_back(RestPose::Of(*go));
  }
}

GameObject* SkeletonAnimation::Part(std::string_view name) const {
  if (!_data) return nullptr;
  const auto& parts = _data->Parts();
  // Both bounds matter: without a game object BuildParts leaves _parts empty while the description
  // still lists parts.
  for (std::size_t i = 0; i < parts.size() && i < _parts.size(); ++i) {
    if (parts[i].name == name) return _parts[i].Get();
  }
  return nullptr;
}

void SkeletonAnimation::ApplyPose() {
  for (std::size_t i = 0; i < _parts.size(); ++i) {
    GameObject* go = _parts[i].Get();
    if (go == nullptr) continue;
    // From rest every frame, so a cleared track leaves no part where it was.
    _rest[i].Restore(*go);
    _rest[i].Apply(*go, _state->PartPose(static_cast<int>(i)));
  }
}

void SkeletonAnimation::Advance(float dt) {
  if (!_data) return;
  _state->Update(dt);
  ApplyPose();
}

void SkeletonAnimation::Update() { Advance(Time::DeltaTime()); }

}  // namespace Engine
