#pragma once
// The part shared by the window and the headless backend: drawing through an
// SDL_Renderer, with one texture per sprite kept until the sprite is gone.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void BeginFrame(const Color& clear) override;
  void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const Color& color, BlendMode blend) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  void EndFrame() override;
  SurfacePtr ReadPixels() override;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Drops every texture; they are uploaded again from their sprites when next drawn.
  void ForgetTextures();
  std::size_t TextureCount() const { return _textures.size(); }

 protected:
  SdlBackend() = default;
  // Takes ownership of the renderer.
  void Attach(SDL_Renderer* renderer);
  // Frees every texture and the renderer (subclasses call it before freeing what the
  // renderer draws into).
  void Detach();
  virtual void Present() {}

 private:
  struct TextureEntry {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  struct TintedEntry {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  // The sprite with the colour already multiplied in (software renderer only).
  SDL_Texture* TintedTextureFor(const SpritePtr& sprite, std::uint32_t rgba);
  void DropUnusedTextures();

  SDL_Renderer* _renderer = nullptr;
  std::unordered_map<std::uint64_t, TextureEntry> _textures;
  std::map<std::pair<std::uint64_t, std::uint32_t>, TintedEntry> _tinted;
  bool _software = false;
  std::optional<PixelRect> _clip;
  std::vector<SDL_Vertex> _sdlVertices;
  std::vector<int> _indices;
  std::uint64_t _frames = 0;
  bool _loggedBadIndex = false;
};

// Frames into a memory surface through SDL's software renderer.
class HeadlessBackend final : public SdlBackend {
 public:
  HeadlessBackend(int width, int height);
  ~HeadlessBackend() override;
  int Width() const override;
  int Height() const override;
  SurfacePtr ReadPixels() override;
  // The frame itself (owned by the backend), e.g. for pixel checks without a copy.
  SDL_Surface* Frame() const { return _surface; }

 private:
  SDL_Surface* _surface = nullptr;
};

}  // namespace Engine
