#pragma once
// The stand-in for a shader material: how an image's pixels are mixed into the frame.
// Loaded from a small JSON file "<path>.mat", e.g. {"blend": "additive", "grey": false,
// "color": "#FFFFFFFF"}, or taken from the built-in ones.
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

struct Material {
  std::string name;
  BlendMode blend = BlendMode::Normal;
  bool grey = false;      // draw the picture's luminance only
  Color color;            // multiplied into the image's own colour

  static std::shared_ptr<const Material> Grey();
  static std::shared_ptr<const Material> Additive();
};

using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace Engine
