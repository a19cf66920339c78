/*
 * Parses keyframes into one time-sorted list per channel, samples them at a given time, and writes
 * the result to an object relative to a stored rest pose. Data goes from FromJson through AddKey
 * into the lists, then from Sample to RestPose::Apply. Apply works from the rest values and not
 * from the object's present ones, so applying the same pose twice does not add up. The rest pose
 * must therefore be taken before the first Apply.
 */
#include "engine/anim/Keyframes.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// Walks the enum by number, so it relies on the values running without gaps from 0 to OutCirc. An
// ease added after OutCirc would not be found until the bound is moved.
std::optional<Ease> EaseByName(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(Ease::OutCirc); ++i) {
    const Ease e = static_cast<Ease>(i);
    if (name == Easing::Name(e)) return e;
  }
  return std::nullopt;
}

// The type test comes first because get<double> throws on a string or an object.
bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

KeyframeTrack KeyframeTrack::FromJson(const nlohmann::json& keys, std::string_view where) {
  KeyframeTrack track;
  if (!keys.is_array()) {
    Log::Warn("anim: {}: keys must be an array", where);
    return track;
  }
  // The two slots let "scale" feed both axes; for the other names they are equal and the second
  // add is skipped below.
  static const std::pair<const char*, std::array<PoseChannel, 2>> Channels[] = {
      {"x", {PoseChannel::X, PoseChannel::X}},
      {"y", {PoseChannel::Y, PoseChannel::Y}},
      {"rot", {PoseChannel::Rotation, PoseChannel::Rotation}},
      {"sx", {PoseChannel::ScaleX, PoseChannel::ScaleX}},
      {"sy", {PoseChannel::ScaleY, PoseChannel::ScaleY}},
      {"scale", {PoseChannel::ScaleX, PoseChannel::ScaleY}},
      {"alpha", {PoseChannel::Alpha, PoseChannel::Alpha}},
  };
  int skipped = 0;
  for (const auto& k : keys) {
    if (!k.is_object() || !k.contains("t") || !Finite(k["t"]) || k["t"].get<double>() < 0.0) {
      ++skipped;
      continue;
    }
    Key base;
    base.time = k["t"].get<float>();
    if (auto it = k.find("ease"); it != k.end()) {
      if (it->is_string() && it->get<std::string>() == "Step") {
        base.step = true;
      } else if (auto e = it->is_string() ? EaseByName(it->get<std::string>()) : std::nullopt) {
        base.ease = *e;
      } else {
        // A bad ease is counted, but the key stays and uses the default linear easing. A bad "t"
        // drops the whole key.
        ++skipped;
      }
    }
    for (const auto& [name, targets] : Channels) {
      auto it = k.find(name);
      if (it == k.end()) continue;
      if (!Finite(*it)) {
        ++skipped;
        continue;
      }
      Key key = base;
      key.value = it->get<float>();
      track.AddKey(targets[0], key);
      if (targets[1] != targets[0]) track.AddKey(targets[1], key);
    }
  }
  if (skipped > 0) Log::Warn("anim: {}: {} bad key value(s) skipped", where, skipped);
  return track;
}

void KeyframeTrack::AddKey(PoseChannel channel, Key key) {
  auto& keys = _keys[static_cast<int>(channel)];
  // Sorted insertion lets the JSON list keys in any order; Sample's search and Duration's back()
  // depend on it. Equal times keep their insertion order, which makes a jump: with values 0, 10,
  // 50, 50 at 0, 1, 1, 2 s, the channel climbs towards 10 and reads 50 at 1 s.
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  keys.insert(at, key);
}

bool KeyframeTrack::Empty() const {
  return std::all_of(_keys.begin(), _keys.end(), [](const auto& k) { return k.empty(); });
}

std::array<bool, PoseChannelCount> KeyframeTrack::Channels() const {
  std::array<bool, PoseChannelCount> on{};
  for (int c = 0; c < PoseChannelCount; ++c) on[c] = !_keys[c].empty();
  return on;
}

float KeyframeTrack::Duration() const {
  float d = 0.0f;
  for (const auto& keys : _keys) {
    if (!keys.empty()) d = std::max(d, keys.back().time);
  }
  return d;
}

Pose KeyframeTrack::Sample(float time) const {
  Pose pose;
  for (int c = 0; c < PoseChannelCount; ++c) {
    const auto& keys = _keys[c];
    if (keys.empty()) continue;
    if (time <= keys.front().time) {
      pose.values[c] = keys.front().value;
      continue;
    }
    if (time >= keys.back().time) {
      pose.values[c] = keys.back().value;
      continue;
    }
    // The two exits above leave a time strictly between the first and last key, so next is a real
    // key and has one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (a.step || span <= 0.0f) {
      pose.values[c] = a.value;
      continue;
    }
    // Linear easing from 0 at 1 s to 10 at 3 s gives 5 at 2 s. An ease such as OutBack goes past 1
    // on the way, so the value may overshoot the next key.
    const float p = Easing::Evaluate(a.ease, (time - a.time) / span);
    pose.values[c] = a.value + (b.value - a.value) * p;
  }
  return pose;
}

RestPose RestPose::Of(const GameObject& object) {
  RestPose r;
  const Vec3 p = object.LocalPosition();
  const Vec3 s = object.LocalScale();
  r.x = p.x;
  r.y = p.y;
  r.rotation = object.LocalRotation();
  r.scaleX = s.x;
  r.scaleY = s.y;
  r.alpha = ObjectAlpha(object);
  return r;
}

void RestPose::Apply(GameObject& object, const Pose& pose) const {
  // Starting from the current position keeps z and the axes without a value. With rest x 100 and
  // an offset of 20, x becomes 120 on repeated calls too.
  Vec3 p = object.LocalPosition();
  if (pose[PoseChannel::X]) p.x = x + *pose[PoseChannel::X];
  if (pose[PoseChannel::Y]) p.y = y + *pose[PoseChannel::Y];
  object.SetLocalPosition(p);
  if (pose[PoseChannel::Rotation]) object.SetLocalRotation(rotation + *pose[PoseChannel::Rotation]);
  Vec3 s = object.LocalScale();
  if (pose[PoseChannel::ScaleX]) s.x = scaleX * *pose[PoseChannel::ScaleX];
  if (pose[PoseChannel::ScaleY]) s.y = scaleY * *pose[PoseChannel::ScaleY];
  object.SetLocalScale(s);
  // Since alpha is a factor, an object that was at 0 when its rest pose was taken stays at 0
  // whatever the key says.
  if (pose[PoseChannel::Alpha]) SetObjectAlpha(object, alpha * *pose[PoseChannel::Alpha]);
}

void RestPose::Restore(GameObject& object) const {
  std::array<bool, PoseChannelCount> all;
  all.fill(true);
  Restore(object, all);
}

void RestPose::Restore(GameObject& object, const std::array<bool, PoseChannelCount>& channels) const {
  auto on = [&](PoseChannel c) { return channels[static_cast<int>(c)]; };
  Vec3 p = object.LocalPosition();
  if (on(PoseChannel::X)) p.x = x;
  if (on(PoseChannel::Y)) p.y = y;
  object.SetLocalPosition(p);
  if (on(PoseChannel::Rotation)) object.SetLocalRotation(rotation);
  Vec3 s = object.LocalScale();
  if (on(PoseChannel::ScaleX)) s.x = scaleX;
  if (on(PoseChannel::ScaleY)) s.y = scaleY;
  object.SetLocalScale(s);
  if (on(PoseChannel::Alpha)) SetObjectAlpha(object, alpha);
}

// Looks at the Graphic before the CanvasGroup, the same order as SetObjectAlpha. If the two
// differed, a restore could write one component's alpha into the other.
float ObjectAlpha(const GameObject& object) {
  if (const auto* g = object.GetComponent<Graphic>()) return g->Alpha();
  if (const auto* group = object.GetComponent<CanvasGroup>()) return group->Alpha();
  return 1.0f;
}

void SetObjectAlpha(GameObject& object, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (auto* g = object.GetComponent<Graphic>()) {
    g->SetAlpha(alpha);
  } else if (auto* group = object.GetComponent<CanvasGroup>()) {
    group->SetAlpha(alpha);
  }
}

// A single 3 becomes {3, 3}, and a reversed [5, 2] becomes {2, 5}, so callers can rely on min <=
// max.
std::optional<std::array<float, 2>> ReadRange(const nlohmann::json& value, std::string_view where) {
  if (Finite(value)) return std::array<float, 2>{value.get<float>(), value.get<float>()};
  if (value.is_array() && value.size() == 2 && Finite(value[0]) && Finite(value[1])) {
    float a = value[0].get<float>();
    float b = value[1].get<float>();
    if (b < a) std::swap(a, b);
    return std::array<float, 2>{a, b};
  }
  Log::Warn("anim: {}: expected a number or [min, max]", where);
  return std::nullopt;
}

}  // namespace Engine
