/*
 * Checks the easing curves as plain functions of normalised time. Each table row pairs a curve
 * with its value at one half, and one parameterised test samples every row at both ends, in the
 * middle and outside the range, printing the curve's name on a failure. A separate test scans
 * OutBack in small steps, because its peak lies between those sample points.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <tuple>

using Engine::Ease;
namespace Easing = Engine::Easing;

namespace {

struct EaseCase {
  Ease ease;
  // For InQuad this is 0.5 * 0.5 = 0.25. The two Back curves leave 0..1 here, so the value is
  // compared unclamped.
  float atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndHitsTheMiddleValue) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << Easing::Name(c.ease);
  EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << Easing::Name(c.ease);
  EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << Easing::Name(c.ease);
  // Outside 0..1 a curve holds its ends instead of running away.
  EXPECT_NEAR(Easing::Evaluate(c.ease, -0.5f), 0.0f, 1e-6f) << Easing::Name(c.ease);
  EXPECT_NEAR(Easing::Evaluate(c.ease, 1.5f), 1.0f, 1e-6f) << Easing::Name(c.ease);
}

// gtest needs parameter names that are unique within the suite, so a curve can have only one row.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InCirc, 0.1339746f}, EaseCase{Ease::OutCirc, 0.8660254f}),
    [](const auto& info) { return std::string(Easing::Name(info.param.ease)); });

TEST(Ease, OutBackOvershootsBeforeSettling) {
  float peak = 0.0f;
  // Steps of 0.01 come close enough to the peak for the two bounds to bracket it.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f);
  // Without overshoot the curve is the plain cubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
}

}  // namespace
