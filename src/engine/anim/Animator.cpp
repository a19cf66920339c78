/*
 * Poses objects from the keyframes of one current state. Entering a state resolves its paths to
 * targets, records a target's rest pose on first contact and notes which channels will move;
 * advancing then adds time and writes the sampled offsets over the rest pose. Leaving a state puts
 * the noted channels back before the next one starts. _current points into _controller, so the two
 * must change together.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

void Animator::SetController(AnimatorControllerPtr controller) {
  // Must come before _targets is cleared, because the rest poses it writes back are stored there.
  RestoreTouched();
  _controller = std::move(controller);
  _current = nullptr;
  _state.clear();
  _time = 0.0f;
  _targets.clear();
  if (_controller && IsActiveAndEnabled() && !_controller->DefaultState().empty()) {
    Enter(_controller->FindState(_controller->DefaultState()), 0.0f);
  }
}

void Animator::SetControllerPath(std::string_view path) { SetController(AnimatorController::Load(path)); }

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorStateData* data = _controller ? _controller->FindState(state) : nullptr;
  if (data == nullptr) {
    Log::Warn("anim: {} has no animator state \"{}\"", GetGameObject() ? GetGameObject()->Name() : "?", state);
    return;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
  // Half of a 1.2 s state gives 0.6 s. Naming the state that is already playing restarts it.
  Enter(data, std::max(0.0f, normalizedTime) * data->duration);
}

float Animator::NormalizedTime() const {
  if (_current == nullptr) return 0.0f;
  if (_current->duration <= 0.0f) return 1.0f;
  return _time / _current->duration;
}

bool Animator::HasState(std::string_view state) const { return _controller && _controller->FindState(state); }

float Animator::StateDuration(std::string_view state) const {
  const AnimatorStateData* data = _controller ? _controller->FindState(state) : nullptr;
  return data ? data->duration : -1.0f;
}

// The returned pointer goes into _targets and is invalidated when a later call appends, so use it
// at once.
Animator::Target* Animator::TargetFor(const std::string& path) {
  for (Target& t : _targets) {
    if (t.path == path) return t.object ? &t : nullptr;
  }
  GameObject* self = GetGameObject();
  GameObject* object = path.empty() ? self : (self ? self->FindChild(path) : nullptr);
  if (object == nullptr) {
    Log::Warn("anim: {} has no child \"{}\" to animate", self ? self->Name() : "?", path);
    // Remember the miss, so the path is neither searched nor logged again until SetController
    // empties the list.
    _targets.push_back({path, nullptr, {}});
    return nullptr;
  }
  _targets.push_back({path, Ref<GameObject>(object), RestPose::Of(*object)});
  return &_targets.back();
}

void Animator::RestoreTouched() {
  for (const auto& [path, channels] : _touched) {
    for (Target& t : _targets) {
      if (t.path == path && t.object) t.rest.Restore(*t.object, channels);
    }
  }
  _touched.clear();
}

void Animator::Enter(const AnimatorStateData* state, float time) {
  RestoreTouched();
  _current = state;
  _state = state ? state->name : std::string();
  _time = time;
  if (state == nullptr) return;
  for (const auto& [path, track] : state->targets) {
    if (TargetFor(path) != nullptr) _touched.emplace_back(path, track.Channels());
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (_current == nullptr) return;
  float t = _time;
  // At 3.0 s in a 1.2 s state, a loop samples 0.6 s and a one-shot samples 1.2 s.
  if (_current->duration > 0.0f) t = _current->loop ? std::fmod(_time, _current->duration) : std::min(_time, _current->duration);
  for (const auto& [path, track] : _current->targets) {
    if (Target* target = TargetFor(path)) target->rest.Apply(*target->object, track.Sample(t));
  }
}

void Animator::Advance(float dt) {
  if (_current == nullptr || !(dt > 0.0f)) return;
  _time += dt * _speed;
  if (!_current->loop && _time >= _current->duration && !_current->next.empty()) {
    if (const AnimatorStateData* next = _controller->FindState(_current->next)) {
      const float overflow = _time - _current->duration;
      ApplyPose();  // the last pose of the ending state first, so nothing is skipped
      // Left-over time carries on: reaching 1.25 s in a 1.2 s state starts the next one at 0.05 s.
      // One call changes state at most once, even after a long dt.
      Enter(next, std::min(overflow, next->duration));
      return;
    }
  }
  ApplyPose();
}

void Animator::OnEnable() {
  // Keeps a state that is already current, be it from before a disable or chosen by Play while
  // disabled.
  if (_current == nullptr && _controller && !_controller->DefaultState().empty()) {
    Enter(_controller->FindState(_controller->DefaultState()), 0.0f);
  }
}

void Animator::Update() { Advance(Time::DeltaTime()); }

}  // namespace Engine
