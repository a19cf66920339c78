#pragma once
// The states of an animator stand-in: each state is a timed clip of keyframes on the
// animator's own object and on objects below it (by path), optionally looping or going on
// to another state when it ends.
//
// JSON ("<path>.json" beside the art):
//   {"default": "idle",
//    "states": {"comboEff1": {"duration": 1.2, "loop": false, "next": "idle",
//                             "targets": {"": [keys...], "text/num1": [keys...]}}, ...}}
// "" is the animator's own object. "duration" defaults to the last key's time. Keys are
// those of KeyframeTrack.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"

namespace Engine {

struct AnimatorStateData {
  std::string name;
  float duration = 0.0f;
  bool loop = false;
  std::string next;  // empty: hold the last pose
  std::vector<std::pair<std::string, KeyframeTrack>> targets;
};

class AnimatorController {
 public:
  // Bad pieces are dropped with a log line naming `where`; absent when the text is no JSON
  // object.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view where);
  // From the resources, cached by path; absent (logged once) when missing or unusable.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  static void ResetCache();

  const AnimatorStateData* FindState(std::string_view name) const;
  const std::string& DefaultState() const { return _default; }

 private:
  std::map<std::string, AnimatorStateData, std::less<>> _states;
  std::string _default;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
