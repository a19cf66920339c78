#pragma once
// Ease curves for tweens: each maps the linear progress t in [0, 1] to the eased progress.
// Every curve starts at 0 and ends at 1; the "Back" curves overshoot in between.
namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InCirc,
  OutCirc,
};

namespace Easing {

// How far the Back curves swing past their end (the usual 10 % overshoot).
inline constexpr float DefaultOvershoot = 1.70158f;

// t outside [0, 1] is clamped first, so a curve never runs past its ends by accident.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

const char* Name(Ease ease);

}  // namespace Easing
}  // namespace Engine
