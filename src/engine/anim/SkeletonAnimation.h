#pragma once
// The skeletal-animation view: builds one hidden child object with an Image per part of
// its description and poses them every frame from its animation state (game time, so the
// time scale applies). Without a description it has no state, which callers can test.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class SkeletonAnimation : public Component {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  const SkeletonDataPtr& Data() const { return _data; }
  // Replaces the parts (the old ones go at the end of the frame) and clears every track;
  // completion listeners stay. Null removes the parts and the state.
  void SetSkeletonData(SkeletonDataPtr data);
  // Through SkeletonData::Load; a missing description leaves none (logged once).
  void SetSkeletonPath(std::string_view path);

  // Null until a description is set.
  AnimationState* State() { return _data ? _state.get() : nullptr; }

  // The object of a part; null when there is no such part.
  GameObject* Part(std::string_view name) const;

  // Advances by dt seconds, raises completion events and poses the parts (Update does this
  // with game time).
  void Advance(float dt);

 protected:
  void Update() override;

 private:
  void BuildParts();
  void ApplyPose();

  SkeletonDataPtr _data;
  std::unique_ptr<AnimationState> _state;
  std::vector<Ref<GameObject>> _parts;
  std::vector<RestPose> _rest;
};

}  // namespace Engine
