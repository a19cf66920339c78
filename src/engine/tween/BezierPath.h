#pragma once
// A path of cubic Bézier segments. Waypoints come in triples [end, control 1, control 2]: each
// segment runs from the previous end (the first from the start point) to its end, pulled by
// control 1 near its beginning and control 2 near its end. Each segment is sampled
// `resolution` times to measure it, so PointAt moves at constant speed along the whole path.
#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Engine {

class BezierPath {
 public:
  BezierPath() = default;
  // Leftover waypoints that do not make a whole triple are dropped with a log line.
  BezierPath(Vec3 start, std::span<const Vec3> waypoints, int resolution);

  // u in [0, 1] is the share of the path's length travelled; 1 is exactly the last end point.
  Vec3 PointAt(float u) const;
  float Length() const { return _length; }
  int SegmentCount() const { return static_cast<int>(_segments.size()); }

 private:
  struct Segment {
    Vec3 p0, c1, c2, p3;
    Vec3 At(float t) const;
  };
  struct Sample {
    float distance;  // from the path's start
    int segment;
    float t;  // parameter inside the segment
  };

  Vec3 _start{};
  std::vector<Segment> _segments;
  std::vector<Sample> _samples;
  float _length = 0.0f;
};

}  // namespace Engine
