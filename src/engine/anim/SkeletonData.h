#pragma once
// The description of a skeletal stand-in: named parts (each a picture on its own object,
// optionally under another part) and named animations that move the parts by keyframes.
//
// JSON ("<path>.json" beside the art):
//   {"parts": [{"name": "body", "sprite": "Spine/man/body", "parent": "",
//               "x": 0, "y": 0, "rot": 0, "width": 120, "height": 160,
//               "pivot": [0.5, 0], "color": "#FFFFFFFF"}, ...],
//    "animations": {"daiji_2": {"duration": 1.2, "parts": {"body": [keys...], ...}}, ...}}
// Parts draw in list order; a "parent" must come earlier in the list. Width and height 0
// take the picture's own size. A part with a "color" and no "sprite" is a plain rectangle;
// with neither it is an invisible joint that only carries its children. "duration" defaults to the last key's time. Keys are those
// of KeyframeTrack.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Engine {

struct SkeletonPart {
  std::string name;
  std::string sprite;  // resource path; empty: a plain rectangle when coloured, else a joint
  bool coloured = false;
  int parent = -1;     // index into parts
  Vec2 position;
  float rotation = 0.0f;
  Vec2 size;  // (0, 0): the picture's own size
  Vec2 pivot{0.5f, 0.5f};
  Color color;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0.0f;
  std::vector<std::pair<int, KeyframeTrack>> tracks;  // part index, motion
};

class SkeletonData {
 public:
  // Parses the description; problems are logged naming `where` and the bad pieces dropped.
  // Absent only when the text is no JSON object at all.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view where);
  // From the resources, cached by path; absent (logged once) when missing or unusable.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  static void ResetCache();

  const std::vector<SkeletonPart>& Parts() const { return _parts; }
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;

 private:
  std::vector<SkeletonPart> _parts;
  std::map<std::string, SkeletonAnimationData, std::less<>> _animations;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace Engine
