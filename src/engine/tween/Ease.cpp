/*
 * Computes eased progress from closed formulas, without any state. The out curves are their in
 * curves turned round, 1 - in(1 - t). The in-out curves run the in curve at half size up to t =
 * 0.5 and the out curve at half size after it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Easing {

float Evaluate(Ease ease, float t, float overshoot) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
      return std::sin(t * HalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // Maps t from 0.5..1 to u from -1..0, so the result rises from 0.5 to 1.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InBack:
      // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default, so users of
      // the result must accept values outside 0..1.
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InCirc:
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

const char* Name(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
  }
  return "?";
}

}  // namespace Engine::Easing
