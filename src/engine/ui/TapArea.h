#pragma once
// A graphic that draws nothing and only takes touches: the invisible surface of a button
// that covers more than its pictures (a full-screen "tap to close" mask, a character the
// player may poke). It never adds anything to a frame, so it costs no drawing.
#include "engine/ui/Graphic.h"

namespace Engine {

class TapArea : public Graphic {
 public:
  void Draw(DrawContext& /*context*/) override {}
};

}  // namespace Engine
