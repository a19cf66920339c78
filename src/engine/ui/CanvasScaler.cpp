/*
 * Derives a canvas's scale and unit size from the screen size and the reference resolution.
 * Setters keep the reference positive and the match within 0..1, which the divisions and
 * logarithms below rely on.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vec2 size) {
  // Negated comparisons also refuse NaN.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
    Log::Warn("canvas scaler: reference resolution {}x{} refused", size.x, size.y);
    return;
  }
  _reference = size;
  DrawChanges::Mark();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  _match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
  DrawChanges::Mark();
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
  const float wr = screenWidth / _reference.x, hr = screenHeight / _reference.y;
  if (_letterbox) return std::min(wr, hr);
  // Blending logarithms treats ratios symmetrically: 2 and 0.5 at match 0.5 give 1, not the 1.25
  // of a plain average.
  return std::exp(std::lerp(std::log(wr), std::log(hr), _match));
}

Vec2 CanvasScaler::CanvasSizeFor(float screenWidth, float screenHeight) const {
  if (_letterbox) return _reference;
  const float s = ScaleFor(screenWidth, screenHeight);
  return {screenWidth / s, screenHeight / s};
}

}  // namespace Engine
