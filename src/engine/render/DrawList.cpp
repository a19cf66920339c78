/*
 * Records a frame's triangle batches and plays them back on a backend in the order they were
 * added. Add drops batches that could show nothing, then appends vertices and indices to two
 * shared arrays and a command holding offsets into them. Each command also gets its pixel bounds,
 * which the partial Replay uses to skip it, and a content hash, which Signature folds into one
 * number for the whole list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// Running hash over raw bytes: each byte is XORed in and then multiplied, so order matters as well
// as content.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // Hashes the object's memory as it lies, so T must hold no padding or pointers, or equal values
  // could hash differently.
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

// All three go together, since commands hold offsets into the other two.
void DrawList::Clear() {
  _commands.clear();
  _vertices.clear();
  _indices.clear();
}

// Appends the whole batch or nothing: every rejection comes before the first change to the arrays.
void DrawList::Add(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                   const Color& color, BlendMode blend, const std::optional<PixelRect>& clip) {
  // Alpha counts as zero once it rounds to byte 0: 0.001 * 255 + 0.5 truncates to 0.
  if (vertices.empty() || indices.size() < 3 || color.A8() == 0) return;
  if (clip && (clip->w <= 0 || clip->h <= 0)) return;
  // A transform gone wrong (a zero or NaN scale upstream) must not reach the rasteriser.
  for (const RenderVertex& v : vertices) {
    // The 1e7 limit also keeps the float-to-int conversions below within int's range.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 1e7f || std::fabs(v.y) > 1e7f) return;
  }
  float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
  for (const RenderVertex& v : vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // A pixel of margin: pictures at their own size are snapped to whole pixels when drawn.
  const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
  // For x from 10.2 to 20.5, x0 is 9 and x1 is 22, a width of 13.
  const int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
  PixelRect bounds{x0, y0, x1 - x0, y1 - y0};
  if (clip) bounds = Intersection(bounds, *clip);
  if (bounds.w <= 0 || bounds.h <= 0) return;

  DrawCommand c;
  c.sprite = sprite;
  // Both offsets must be read before the inserts below, while the sizes still mark where this
  // batch will start.
  c.firstVertex = static_cast<std::uint32_t>(_vertices.size());
  c.vertexCount = static_cast<std::uint32_t>(vertices.size());
  c.firstIndex = static_cast<std::uint32_t>(_indices.size());
  c.indexCount = static_cast<std::uint32_t>(indices.size());
  c.color = color;
  c.blend = blend;
  c.clip = clip;
  c.bounds = bounds;
  Fnv f;
  f.Value(sprite ? sprite->Id() : 0);
  f.Value(color);
  f.Value(blend);
  const PixelRect clipValue = clip.value_or(PixelRect{-1, -1, -1, -1});
  f.Value(clipValue);
  f.Bytes(vertices.data(), vertices.size() * sizeof(RenderVertex));
  f.Bytes(indices.data(), indices.size() * sizeof(int));
  c.hash = f.h;
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  _indices.insert(_indices.end(), indices.begin(), indices.end());
  _commands.push_back(std::move(c));
}

void DrawList::AddQuad(const SpritePtr& sprite, const std::array<RenderVertex, 4>& corners, const Color& color,
                       BlendMode blend, const std::optional<PixelRect>& clip) {
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given in
  // order around the quad.
  static constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};
  Add(sprite, corners, QuadIndices, color, blend, clip);
}

void DrawList::Replay(RenderBackend& backend) const {
  std::optional<PixelRect> current;
  backend.SetClip(std::nullopt);
  for (const DrawCommand& c : _commands) {
    // The backend is told only when the clip differs from the last one sent.
    if (c.clip != current) {
      backend.SetClip(c.clip);
      current = c.clip;
    }
    backend.DrawTriangles(c.sprite, std::span(_vertices).subspan(c.firstVertex, c.vertexCount),
                          std::span(_indices).subspan(c.firstIndex, c.indexCount), c.color, c.blend);
  }
  backend.SetClip(std::nullopt);
}

void DrawList::Replay(RenderBackend& backend, std::span<const PixelRect> damage) const {
  std::optional<PixelRect> current;
  backend.SetClip(std::nullopt);
  for (const DrawCommand& c : _commands) {
    const bool touches = std::any_of(damage.begin(), damage.end(), [&](const PixelRect& r) {
      return Intersection(r, c.bounds).w > 0;
    });
    if (!touches) continue;
    // Skipped commands leave current alone, so this compares with what the backend really has, not
    // with the previous command in the list.
    if (c.clip != current) {
      backend.SetClip(c.clip);
      current = c.clip;
    }
    backend.DrawTriangles(c.sprite, std::span(_vertices).subspan(c.firstVertex, c.vertexCount),
                          std::span(_indices).subspan(c.firstIndex, c.indexCount), c.color, c.blend);
  }
  backend.SetClip(std::nullopt);
}

// Folds the hashes in drawing order, so swapping two different commands changes the result too.
std::uint64_t DrawList::Signature() const {
  Fnv f;
  for (const DrawCommand& c : _commands) f.Value(c.hash);
  return f.h;
}

}  // namespace Engine
