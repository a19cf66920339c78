#pragma once
// Where two frames differ, as a few disjoint rectangles: the pixels of every command that
// appeared, disappeared, changed (its picture, colour, geometry or clip) or moved in the
// drawing order. A frame drawn over the last one inside these rectangles alone has the
// same pixels as the frame drawn whole (commands outside them are the same commands in the
// same order, and nothing else touches those pixels).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class DamageTracker {
 public:
  // At most this many rectangles come back; more are merged into their neighbours.
  static constexpr std::size_t MaxRects = 12;

  // The damage between the frame on screen and the next one, within the screen. Empty:
  // the frames look the same. One rectangle the size of the screen when most of it changed.
  const std::vector<PixelRect>& Between(const DrawList& shown, const DrawList& next, const PixelRect& screen);

  // Turns any set of rectangles into at most MaxRects disjoint ones covering them (within
  // the screen), or the whole screen when they would cover most of it anyway.
  static void Merge(std::vector<PixelRect>& rects, const PixelRect& screen);

 private:
  std::vector<std::pair<std::uint64_t, std::uint32_t>> _byHash;
  std::vector<std::int32_t> _matchOf;  // per next command: the shown command it matches, -1 none
  std::vector<bool> _shownUsed;
  std::vector<std::int32_t> _tails, _tailIndex, _previous;
  std::vector<bool> _kept;
  std::vector<PixelRect> _rects;
};

}  // namespace Engine
