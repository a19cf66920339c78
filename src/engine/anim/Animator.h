#pragma once
// Plays named states of an animator description on its object and the objects below it.
// Runs on game time (the time scale applies). A state that ends goes on to its "next"
// state, loops, or holds its last pose; the current state stays readable throughout.
// Objects are moved relative to the pose they had when the animator first touched them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Animator : public Component {
 public:
  const AnimatorControllerPtr& Controller() const { return _controller; }
  // Puts the objects the old description moved back to rest and starts the default state
  // (when enabled).
  void SetController(AnimatorControllerPtr controller);
  // Loads through AnimatorController::Load; a missing description leaves none (logged once).
  void SetControllerPath(std::string_view path);

  // Starts a state from normalizedTime (0 = its start, 1 = its end). An unknown state is
  // logged and nothing changes.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& CurrentState() const { return _state; }
  bool IsInState(std::string_view state) const { return !_state.empty() && _state == state; }
  // Seconds into the current state divided by its duration: past 1 once a one-shot ended,
  // counting up through the loops of a looping one.
  float NormalizedTime() const;
  bool HasState(std::string_view state) const;
  // Length of a state in seconds; -1 for an unknown one.
  float StateDuration(std::string_view state) const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed >= 0.0f ? speed : 0.0f; }

  // Advances by dt seconds and poses the objects (Update does this with game time).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Target {
    std::string path;
    Ref<GameObject> object;
    RestPose rest;
  };

  Target* TargetFor(const std::string& path);
  void Enter(const AnimatorStateData* state, float time);
  void ApplyPose();
  void RestoreTouched();

  AnimatorControllerPtr _controller;
  const AnimatorStateData* _current = nullptr;
  std::string _state;
  float _time = 0.0f;
  float _speed = 1.0f;
  std::vector<Target> _targets;
  // Targets and channels the current state moves, to put back when it is left.
  std::vector<std::pair<std::string, std::array<bool, PoseChannelCount>>> _touched;
};

}  // namespace Engine
