#pragma once
// Drawing through an SDL_Renderer (a GPU window), with one texture per sprite kept until the
// sprite is gone. Sprites are premultiplied, so textures blend as premultiplied and colours
// are premultiplied before they modulate.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlBackend final : public RenderBackend {
 public:
  // Takes ownership of the renderer (freed with every texture at destruction).
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int Width() const override;
  int Height() const override;
  void BeginFrame(const Color& clear) override;
  void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const Color& color, BlendMode blend) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  // Presents the frame.
  void EndFrame() override;
  SurfacePtr ReadPixels() override;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Drops every texture; they are uploaded again from their sprites when next drawn.
  void ForgetTextures();
  std::size_t TextureCount() const { return _textures.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  void DropUnusedTextures();

  SDL_Renderer* _renderer = nullptr;
  std::unordered_map<std::uint64_t, TextureEntry> _textures;
  std::optional<PixelRect> _clip;
  std::vector<SDL_Vertex> _sdlVertices;
  std::vector<int> _indices;
  std::uint64_t _frames = 0;
  int _blendNormal = 0;    // SDL_BlendMode values for premultiplied pictures
  int _blendAdditive = 0;
  bool _loggedBadIndex = false;
};

}  // namespace Engine
