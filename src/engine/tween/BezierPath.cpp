/*
 * Turns waypoint triples into cubic segments and measures them by adding up the straight chords
 * between sampled points. The constructor fills _samples with the running distance, the segment
 * and the parameter there. PointAt searches that table for a share of the length and interpolates
 * the parameter between two neighbours. The search relies on the distances never falling from one
 * sample to the next.
 */
#include "engine/tween/BezierPath.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// More samples than this per segment measure nothing new and only cost memory.
constexpr int MaxResolution = 1000;

}  // namespace

Vec3 BezierPath::Segment::At(float t) const {
  const float u = 1.0f - t;
  const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
  return p0 * a + c1 * b + c2 * c + p3 * d;
}

BezierPath::BezierPath(Vec3 start, std::span<const Vec3> waypoints, int resolution) : _start(start) {
  if (waypoints.size() % 3 != 0) {
    Log::Warn("Bezier path: {} waypoints are not whole [end, control, control] triples; the last {} dropped",
              waypoints.size(), waypoints.size() % 3);
  }
  // At least one step keeps the division below valid and gives each segment a sample at t = 1.
  const int steps = std::clamp(resolution, 1, MaxResolution);
  Vec3 from = start;
  for (std::size_t i = 0; i + 2 < waypoints.size(); i += 3) {
    _segments.push_back(Segment{from, waypoints[i + 1], waypoints[i + 2], waypoints[i]});
    from = waypoints[i];
  }
  // Two segments at 10 steps make 21 samples: the leading zero and 10 for each segment.
  _samples.reserve(_segments.size() * steps + 1);
  _samples.push_back(Sample{0.0f, 0, 0.0f});
  for (int s = 0; s < SegmentCount(); ++s) {
    Vec3 previous = _segments[s].p0;
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / steps;
      const Vec3 point = _segments[s].At(t);
      _length += Distance(previous, point);
      previous = point;
      _samples.push_back(Sample{_length, s, t});
    }
  }
}

Vec3 BezierPath::PointAt(float u) const {
  if (_segments.empty()) return _start;
  // Negated so that a NaN also gives the start point.
  if (!(u > 0.0f)) return _segments.front().p0;
  if (u >= 1.0f) return _segments.back().p3;
  if (_length <= 0.0f) return _segments.back().p3;
  const float target = u * _length;
  // Skipping the first sample guarantees that the one before the result exists.
  const auto after = std::lower_bound(_samples.begin() + 1, _samples.end(), target,
                                      [](const Sample& s, float d) { return s.distance < d; });
  if (after == _samples.end()) return _segments.back().p3;
  const Sample& hi = *after;
  const Sample& lo = *(after - 1);
  const float span = hi.distance - lo.distance;
  // With neighbours at distances 2 and 4, a target of 3 gives k = 0.5.
  const float k = span > 0.0f ? (target - lo.distance) / span : 0.0f;
  // A sample that ends a segment has t = 1 of that segment; the one before it may belong to the
  // previous segment (t = 1 there is t = 0 here).
  const float loT = lo.segment == hi.segment ? lo.t : 0.0f;
  return _segments[hi.segment].At(loT + (hi.t - loT) * k);
}

}  // namespace Engine
