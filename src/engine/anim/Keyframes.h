#pragma once
// Keyframed motion of one object, the shared core of skeleton parts and animator states.
// A track holds, per channel, keys sorted by time. A pose is an offset from the object's
// rest pose: x, y and rotation add to it, scale x/y and alpha multiply it. A channel
// without keys leaves the object alone; before its first key and after its last one a
// channel holds that key's value.
//
// JSON form: an array of keys, each {"t": seconds, and any of "x", "y", "rot", "sx", "sy",
// "scale" (both sx and sy), "alpha", "ease"}. "ease" shapes the way from this key to the
// next: "Linear" (default), "Step" (jump at the next key), or any tween ease name
// ("OutSine", "InOutSine", "OutBack", ...).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/Ease.h"

namespace Engine {

class GameObject;

enum class PoseChannel { X, Y, Rotation, ScaleX, ScaleY, Alpha };
inline constexpr int PoseChannelCount = 6;

// A value per channel; absent where the track has no keys for it.
struct Pose {
  std::array<std::optional<float>, PoseChannelCount> values;
  std::optional<float>& operator[](PoseChannel c) { return values[static_cast<int>(c)]; }
  const std::optional<float>& operator[](PoseChannel c) const { return values[static_cast<int>(c)]; }
};

class KeyframeTrack {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    bool step = false;
    Ease ease = Ease::Linear;
  };

  // Bad keys (not objects, no or negative "t", non-numeric channels) are skipped with one log
  // line naming `where`; an unusable track is empty, never a failure.
  static KeyframeTrack FromJson(const nlohmann::json& keys, std::string_view where);

  void AddKey(PoseChannel channel, Key key);
  bool Empty() const;
  bool HasChannel(PoseChannel c) const { return !_keys[static_cast<int>(c)].empty(); }
  std::array<bool, PoseChannelCount> Channels() const;
  // Time of the last key of any channel.
  float Duration() const;
  Pose Sample(float time) const;

 private:
  std::array<std::vector<Key>, PoseChannelCount> _keys;
};

// The rest pose of an object, taken before anything animates it, and the way back to it.
struct RestPose {
  float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f, alpha = 1.0f;

  static RestPose Of(const GameObject& object);
  // Writes rest + offset for the channels the pose has; leaves the others as they are.
  void Apply(GameObject& object, const Pose& pose) const;
  // Puts the chosen channels back to rest (all of them without a mask).
  void Restore(GameObject& object) const;
  void Restore(GameObject& object, const std::array<bool, PoseChannelCount>& channels) const;
};

// Opacity of an object as the animation stand-ins see it: its graphic's alpha, else its
// opacity group's; 1 when it has neither.
float ObjectAlpha(const GameObject& object);
void SetObjectAlpha(GameObject& object, float alpha);

// Reads a number or a [min, max] pair; absent (with a log line naming where) otherwise.
std::optional<std::array<float, 2>> ReadRange(const nlohmann::json& value, std::string_view where);

}  // namespace Engine
