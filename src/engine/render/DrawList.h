#pragma once
// One frame's drawing as data: textured triangle batches with their colour, blend and
// clip. The scene renderer fills it from the object tree and replays it on a backend.
// Keeping it as data lets the renderer compare a frame with the one on screen and redraw
// only where they differ (an idle screen costs next to nothing, a moving sprite only its
// own bounds), and lets tests look at what would be drawn.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace Engine {

struct DrawCommand {
  SpritePtr sprite;  // null: plain colour
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Color color;
  BlendMode blend = BlendMode::Normal;
  std::optional<PixelRect> clip;
  // Everything above (the vertices and indices included) as one number: equal hashes are
  // taken as equal drawing.
  std::uint64_t hash = 0;
  // The pixels it can touch (its vertices' bounds, a pixel wider, within its clip).
  PixelRect bounds;
};

class DrawList {
 public:
  void Clear();
  // Indices are relative to the given vertices.
  void Add(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
           const Color& color, BlendMode blend, const std::optional<PixelRect>& clip);
  void AddQuad(const SpritePtr& sprite, const std::array<RenderVertex, 4>& corners, const Color& color,
               BlendMode blend, const std::optional<PixelRect>& clip);

  void Replay(RenderBackend& backend) const;
  // Only the commands that touch one of the (disjoint) rectangles; the backend clips to them.
  void Replay(RenderBackend& backend, std::span<const PixelRect> damage) const;

  // Changes whenever anything drawn would change (geometry, colours, pictures, clips).
  std::uint64_t Signature() const;

  const std::vector<DrawCommand>& Commands() const { return _commands; }
  const std::vector<RenderVertex>& Vertices() const { return _vertices; }
  const std::vector<int>& Indices() const { return _indices; }

 private:
  std::vector<DrawCommand> _commands;
  std::vector<RenderVertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace Engine
