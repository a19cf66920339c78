#pragma once
// A count of the changes that can alter what a frame shows: objects made, removed, moved in
// the tree, (de)activated; transforms; components added, removed, enabled or disabled; any
// graphic's colour, picture, text or look; a picture's pixels. Setters mark it only when the
// value really changes. The window loop does not build a frame while the count holds still
// (an idle screen costs next to nothing); code that changes what it draws some other way
// (a graphic with its own state) marks it too. Main thread only, like the scene.
#include <cstdint>

namespace Engine {

class DrawChanges {
 public:
  static void Mark() { ++_count; }
  static std::uint64_t Count() { return _count; }

 private:
  static inline std::uint64_t _count = 0;
};

}  // namespace Engine
