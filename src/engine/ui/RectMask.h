#pragma once
// Clips the drawing (and the raycasts) of its object's subtree to the object's rectangle.
// The clip is the rectangle's bounds on screen, so a rotated mask clips to its bounding box.
#include "engine/core/GameObject.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
