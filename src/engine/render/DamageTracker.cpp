#include "engine/render/DamageTracker.h"

#include <algorithm>

namespace Engine {
namespace {

// Screens are mostly redrawn whole past this share of damaged pixels: one big rectangle
// costs less than many that cover nearly everything.
constexpr double WholeScreenShare = 0.6;

// Pixels the union would add beyond the two rectangles.
std::int64_t Waste(const PixelRect& a, const PixelRect& b) {
  return Union(a, b).Area() - a.Area() - b.Area() + Intersection(a, b).Area();
}

// The parts of r outside m (which overlaps it), as up to four disjoint rectangles: the
// bands above and below m, then what is left and right of m between them.
void Subtract(const PixelRect& r, const PixelRect& m, std::vector<PixelRect>& out) {
  const int top = std::max(r.y, m.y), bottom = std::min(r.y + r.h, m.y + m.h);
  if (r.y < top) out.push_back({r.x, r.y, r.w, top - r.y});
  if (bottom < r.y + r.h) out.push_back({r.x, bottom, r.w, r.y + r.h - bottom});
  if (r.x < m.x) out.push_back({r.x, top, m.x - r.x, bottom - top});
  if (m.x + m.w < r.x + r.w) out.push_back({m.x + m.w, top, r.x + r.w - (m.x + m.w), bottom - top});
}

}  // namespace

const std::vector<PixelRect>& DamageTracker::Between(const DrawList& shown, const DrawList& next,
                                                     const PixelRect& screen) {
  const auto& before = shown.Commands();
  const auto& after = next.Commands();
  _rects.clear();

  // 1. Each next command takes the first unused shown command with the same content.
  _byHash.clear();
  for (std::uint32_t k = 0; k < before.size(); ++k) _byHash.emplace_back(before[k].hash, k);
  std::sort(_byHash.begin(), _byHash.end());
  _shownUsed.assign(before.size(), false);
  _matchOf.assign(after.size(), -1);
  for (std::size_t j = 0; j < after.size(); ++j) {
    auto it = std::lower_bound(_byHash.begin(), _byHash.end(), std::make_pair(after[j].hash, std::uint32_t{0}));
    for (; it != _byHash.end() && it->first == after[j].hash; ++it) {
      if (_shownUsed[it->second]) continue;
      _shownUsed[it->second] = true;
      _matchOf[j] = static_cast<std::int32_t>(it->second);
      break;
    }
  }

  // 2. Of the matched ones, the longest run that kept its drawing order stays; the others
  // moved in front of or behind something and are redrawn (patience sorting).
  _tails.clear();
  _tailIndex.clear();
  _previous.assign(after.size(), -1);
  for (std::size_t j = 0; j < after.size(); ++j) {
    const std::int32_t k = _matchOf[j];
    if (k < 0) continue;
    const auto pos = static_cast<std::size_t>(std::lower_bound(_tails.begin(), _tails.end(), k) - _tails.begin());
    if (pos > 0) _previous[j] = _tailIndex[pos - 1];
    if (pos == _tails.size()) {
      _tails.push_back(k);
      _tailIndex.push_back(static_cast<std::int32_t>(j));
    } else {
      _tails[pos] = k;
      _tailIndex[pos] = static_cast<std::int32_t>(j);
    }
  }
  _kept.assign(after.size(), false);
  for (std::int32_t j = _tailIndex.empty() ? -1 : _tailIndex.back(); j >= 0; j = _previous[static_cast<std::size_t>(j)])
    _kept[static_cast<std::size_t>(j)] = true;

  // 3. Damage: what is new or moved, and what is gone.
  std::int64_t area = 0;
  auto damage = [&](const PixelRect& r) {
    const PixelRect inside = Intersection(r, screen);
    if (inside.Empty()) return;
    _rects.push_back(inside);
    area += inside.Area();
  };
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (_kept[j]) continue;
    damage(after[j].bounds);
    if (_matchOf[j] >= 0) _shownUsed[static_cast<std::size_t>(_matchOf[j])] = false;
  }
  for (std::size_t k = 0; k < before.size(); ++k) {
    if (!_shownUsed[k]) damage(before[k].bounds);
  }
  if (_rects.empty()) return _rects;
  if (static_cast<double>(area) > WholeScreenShare * static_cast<double>(screen.Area())) {
    _rects.assign(1, screen);
    return _rects;
  }
  Merge(_rects, screen);
  return _rects;
}

void DamageTracker::Merge(std::vector<PixelRect>& rects, const PixelRect& screen) {
  std::vector<PixelRect> merged;
  merged.reserve(rects.size());
  std::vector<PixelRect> pending;
  // Cuts are bounded so that no arrangement can keep them going; past the budget an overlap
  // is joined like a cheap one (more pixels, never a stale one).
  std::size_t cuts = 8 * rects.size() + 8;
  for (const PixelRect& input : rects) {
    pending.assign(1, input);
    while (!pending.empty()) {
      PixelRect r = Intersection(pending.back(), screen);
      pending.pop_back();
      // Grow the rectangle over every kept one that is cheap to join (touching or close:
      // joining costs less than drawing their neighbourhood twice), until none is left. One
      // that overlaps but would cost much to join (the strips of a frame's rim, which meet at
      // its corners) keeps its place, and only what lies outside it goes on, cut in pieces.
      for (bool grew = !r.Empty(); grew;) {
        grew = false;
        for (std::size_t i = 0; i < merged.size(); ++i) {
          const PixelRect& m = merged[i];
          const bool overlaps = !Intersection(r, m).Empty();
          if (Waste(r, m) <= (r.Area() + m.Area()) / 4 || (overlaps && cuts == 0)) {
            r = Union(r, m);
            merged[i] = merged.back();
            merged.pop_back();
            grew = true;
            break;
          }
          if (overlaps) {
            --cuts;
            Subtract(r, m, pending);
            r = PixelRect{};
            break;
          }
        }
      }
      if (!r.Empty()) merged.push_back(r);
    }
  }
  // Too many: join the pair that wastes the fewest pixels, and again. A join can make the
  // result touch a third one; that one is joined as well, so they stay disjoint.
  while (merged.size() > MaxRects) {
    std::size_t bestA = 0, bestB = 1;
    std::int64_t best = -1;
    for (std::size_t a = 0; a < merged.size(); ++a) {
      for (std::size_t b = a + 1; b < merged.size(); ++b) {
        const std::int64_t w = Waste(merged[a], merged[b]);
        if (best < 0 || w < best) {
          best = w;
          bestA = a;
          bestB = b;
        }
      }
    }
    PixelRect r = Union(merged[bestA], merged[bestB]);
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestB));
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestA));
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < merged.size(); ++i) {
        if (Intersection(r, merged[i]).Empty()) continue;
        r = Union(r, merged[i]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        break;
      }
    }
    merged.push_back(r);
  }
  std::int64_t area = 0;
  for (const PixelRect& r : merged) area += r.Area();
  if (static_cast<double>(area) > WholeScreenShare * static_cast<double>(screen.Area())) merged.assign(1, screen);
  rects.swap(merged);
}

}  // namespace Engine
