#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>

#include "engine/log/Log.h"

namespace Engine {

void SurfaceDeleter::operator()(SDL_Surface* s) const {
  if (s != nullptr) SDL_FreeSurface(s);
}

void RenderBackend::DrawQuad(const SpritePtr& sprite, const std::array<RenderVertex, 4>& corners,
                             const Color& color, BlendMode blend) {
  static constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};
  DrawTriangles(sprite, corners, QuadIndices, color, blend);
}

bool SavePng(SDL_Surface* pixels, const std::string& path) {
  if (pixels == nullptr) {
    Log::Error("screenshot {}: nothing drawn to save", path);
    return false;
  }
  if (IMG_SavePNG(pixels, path.c_str()) != 0) {
    Log::Error("screenshot {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

bool SaveScreenshot(RenderBackend& backend, const std::string& path) {
  SurfacePtr pixels = backend.ReadPixels();
  return SavePng(pixels.get(), path);
}

SdlBackend::~SdlBackend() { Detach(); }

void SdlBackend::Attach(SDL_Renderer* renderer) {
  _renderer = renderer;
  if (_renderer == nullptr) return;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlBackend::ForgetTextures() {
  for (auto& [id, entry] : _textures) SDL_DestroyTexture(entry.texture);
  _textures.clear();
  for (auto& [key, entry] : _tinted) SDL_DestroyTexture(entry.texture);
  _tinted.clear();
}

void SdlBackend::Detach() {
  ForgetTextures();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  _renderer = nullptr;
}

void SdlBackend::BeginFrame(const Color& clear) {
  _drawCalls = 0;
  if (_renderer == nullptr) return;
  _clip.reset();
  SDL_SetRenderDrawColor(_renderer, clear.R8(), clear.G8(), clear.B8(), clear.A8());
  SDL_RenderClear(_renderer);
}

SDL_Texture* SdlBackend::TextureFor(const SpritePtr& sprite) {
  auto it = _textures.find(sprite->Id());
  if (it != _textures.end()) return it->second.texture;
  if (sprite->Surface() == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, sprite->Surface());
  if (texture == nullptr) {
    Log::Error("texture for {}: {}", sprite->Name(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  _textures.emplace(sprite->Id(), TextureEntry{sprite, texture});
  return texture;
}

SDL_Texture* SdlBackend::TintedTextureFor(const SpritePtr& sprite, std::uint32_t rgba) {
  const auto key = std::make_pair(sprite->Id(), rgba);
  auto it = _tinted.find(key);
  if (it != _tinted.end()) {
    it->second.lastFrame = _frames;
    return it->second.texture;
  }
  if (sprite->Surface() == nullptr) return nullptr;
  SurfacePtr copy(SDL_DuplicateSurface(sprite->Surface()));
  if (!copy) return nullptr;
  const unsigned mul[4] = {rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff};
  for (int y = 0; y < copy->h; ++y) {
    auto* p = static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch;
    for (int x = 0; x < copy->w * 4; x += 4) {
      for (int k = 0; k < 4; ++k) p[x + k] = static_cast<std::uint8_t>((p[x + k] * mul[k] + 127) / 255);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, copy.get());
  if (texture == nullptr) return nullptr;
  _tinted.emplace(key, TintedEntry{sprite, texture, _frames});
  return texture;
}

void SdlBackend::DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, const Color& color, BlendMode blend) {
  if (_renderer == nullptr || vertices.empty() || indices.size() < 3 || color.A8() == 0) return;
  if (_clip && (_clip->w <= 0 || _clip->h <= 0)) return;
  const SpritePtr& source = sprite ? sprite : Sprite::White();
  SDL_Texture* texture = TextureFor(source);
  if (texture == nullptr) return;
  // An opaque picture drawn opaque is copied: blending a full-screen background costs the
  // software renderer five times as much.
  SDL_BlendMode mode = blend == BlendMode::Additive            ? SDL_BLENDMODE_ADD
                       : (source->Opaque() && color.A8() == 255) ? SDL_BLENDMODE_NONE
                                                                 : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(texture, mode);

  const auto count = static_cast<int>(vertices.size());
  _indices.clear();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      if (!_loggedBadIndex) Log::Error("render: triangle index outside its {} vertices dropped", count);
      _loggedBadIndex = true;
      continue;
    }
    _indices.insert(_indices.end(), {a, b, c});
  }
  if (_indices.empty()) return;

  SDL_Color c{color.R8(), color.G8(), color.B8(), color.A8()};
  auto toSdl = [&](const RenderVertex& v) { return SDL_Vertex{{v.x, v.y}, c, {v.u, v.v}}; };
  _sdlVertices.clear();
  const float cx0 = _clip ? static_cast<float>(_clip->x) : 0.0f, cy0 = _clip ? static_cast<float>(_clip->y) : 0.0f;
  const float cx1 = _clip ? cx0 + static_cast<float>(_clip->w) : 0.0f;
  const float cy1 = _clip ? cy0 + static_cast<float>(_clip->h) : 0.0f;
  bool allInside = true;
  if (_clip) {
    for (const RenderVertex& v : vertices) allInside = allInside && v.x >= cx0 && v.x <= cx1 && v.y >= cy0 && v.y <= cy1;
  }
  // An upright rectangle stays one rectangle when clipped (SDL copies those as a block,
  // much faster than two triangles).
  static constexpr std::array<int, 6> QuadOrder{0, 1, 2, 0, 2, 3};
  const bool upright = vertices.size() == 4 &&
                       std::equal(_indices.begin(), _indices.end(), QuadOrder.begin(), QuadOrder.end()) &&
                       vertices[0].y == vertices[1].y && vertices[1].x == vertices[2].x &&
                       vertices[2].y == vertices[3].y && vertices[3].x == vertices[0].x &&
                       vertices[0].x < vertices[1].x && vertices[0].y < vertices[3].y;
  if (!_clip || allInside) {
    for (const RenderVertex& v : vertices) _sdlVertices.push_back(toSdl(v));
  } else if (upright) {
    const RenderVertex& tl = vertices[0];
    const RenderVertex& br = vertices[2];
    const float x0 = std::max(tl.x, cx0), x1 = std::min(br.x, cx1);
    const float y0 = std::max(tl.y, cy0), y1 = std::min(br.y, cy1);
    if (x0 >= x1 || y0 >= y1) return;
    auto u = [&](float x) { return tl.u + (br.u - tl.u) * (x - tl.x) / (br.x - tl.x); };
    auto v = [&](float y) { return tl.v + (br.v - tl.v) * (y - tl.y) / (br.y - tl.y); };
    for (const RenderVertex& corner : {RenderVertex{x0, y0, u(x0), v(y0)}, RenderVertex{x1, y0, u(x1), v(y0)},
                                       RenderVertex{x1, y1, u(x1), v(y1)}, RenderVertex{x0, y1, u(x0), v(y1)}})
      _sdlVertices.push_back(toSdl(corner));
    _indices = {0, 1, 2, 0, 2, 3};
  } else {
    // Clipped here rather than by SDL: SDL 2.26's software renderer loses axis-aligned
    // textured quads under a clip rectangle, and doing it ourselves keeps every backend alike.
    std::vector<int> clippedIndices;
    std::vector<RenderVertex> polygon, next;
    const float x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
      polygon = {vertices[_indices[i]], vertices[_indices[i + 1]], vertices[_indices[i + 2]]};
      for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
        auto inside = [&](const RenderVertex& v) {
          switch (edge) {
            case 0: return v.x >= x0;
            case 1: return v.x <= x1;
            case 2: return v.y >= y0;
            default: return v.y <= y1;
          }
        };
        auto cut = [&](const RenderVertex& a, const RenderVertex& b) {
          float t = edge == 0   ? (x0 - a.x) / (b.x - a.x)
                    : edge == 1 ? (x1 - a.x) / (b.x - a.x)
                    : edge == 2 ? (y0 - a.y) / (b.y - a.y)
                                : (y1 - a.y) / (b.y - a.y);
          return RenderVertex{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                              a.v + (b.v - a.v) * t};
        };
        next.clear();
        for (std::size_t k = 0; k < polygon.size(); ++k) {
          const RenderVertex& a = polygon[k];
          const RenderVertex& b = polygon[(k + 1) % polygon.size()];
          bool ina = inside(a), inb = inside(b);
          if (ina) next.push_back(a);
          if (ina != inb) next.push_back(cut(a, b));
        }
        polygon.swap(next);
      }
      if (polygon.size() < 3) continue;
      const int first = static_cast<int>(_sdlVertices.size());
      for (const RenderVertex& v : polygon) _sdlVertices.push_back(toSdl(v));
      for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
        clippedIndices.insert(clippedIndices.end(), {first, first + k, first + k + 1});
    }
    _indices.swap(clippedIndices);
    if (_indices.empty()) return;
  }
  // SDL's software renderer copies an upright picture as a block, fast, but falls back to a
  // slow per-pixel path (five times slower) as soon as a colour or an opacity modulates it.
  // So there the colour is multiplied into a copy of the picture once and the copy drawn
  // plain; the copy is kept while it is drawn frame after frame.
  const bool modulated = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  if (source == Sprite::White() && blend == BlendMode::Normal) {
    // Plain colour: no texture at all (SDL fills such rectangles directly; its software
    // fill ignores additive blending, so those keep the texture).
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, nullptr, _sdlVertices.data(), static_cast<int>(_sdlVertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_drawCalls;
    return;
  }
  auto whole = [](const SDL_Vertex& v, float u, float vv) { return v.tex_coord.x == u && v.tex_coord.y == vv; };
  if (_software && modulated && _sdlVertices.size() == 4 &&
      whole(_sdlVertices[0], 0, 0) && whole(_sdlVertices[1], 1, 0) && whole(_sdlVertices[2], 1, 1) &&
      whole(_sdlVertices[3], 0, 1) &&
      std::equal(_indices.begin(), _indices.end(), QuadOrder.begin(), QuadOrder.end()) &&
      _sdlVertices[0].position.y == _sdlVertices[1].position.y &&
      _sdlVertices[1].position.x == _sdlVertices[2].position.x &&
      _sdlVertices[2].position.y == _sdlVertices[3].position.y &&
      _sdlVertices[3].position.x == _sdlVertices[0].position.x) {
    const std::uint32_t rgba = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    if (SDL_Texture* tinted = TintedTextureFor(source, rgba)) {
      texture = tinted;
      SDL_SetTextureBlendMode(texture, mode);
      for (SDL_Vertex& v : _sdlVertices) v.color = SDL_Color{255, 255, 255, 255};
    }
  }
  SDL_RenderGeometry(_renderer, texture, _sdlVertices.data(), static_cast<int>(_sdlVertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
  ++_drawCalls;
}

void SdlBackend::SetClip(const std::optional<PixelRect>& clip) { _clip = clip; }

void SdlBackend::EndFrame() {
  if (_renderer == nullptr) return;
  _clip.reset();
  Present();
  ++_frames;
  for (auto it = _tinted.begin(); it != _tinted.end();) {
    if (it->second.lastFrame + 2 < _frames || it->second.sprite.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = _tinted.erase(it);
    } else {
      ++it;
    }
  }
  if (_frames % 120 == 0) DropUnusedTextures();
}

void SdlBackend::DropUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.sprite.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

SurfacePtr SdlBackend::ReadPixels() {
  if (_renderer == nullptr) return nullptr;
  int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return nullptr;
  SDL_RenderFlush(_renderer);
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!pixels) return nullptr;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0) {
    Log::Error("screenshot: reading pixels failed: {}", SDL_GetError());
    return nullptr;
  }
  return pixels;
}

HeadlessBackend::HeadlessBackend(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("headless renderer: size {}x{} refused, using 1080x1920", width, height);
    width = 1080;
    height = 1920;
  }
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (_surface == nullptr) {
    Log::Error("headless renderer: no surface: {}", SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
  if (renderer == nullptr) Log::Error("headless renderer: {}", SDL_GetError());
  Attach(renderer);
}

HeadlessBackend::~HeadlessBackend() {
  Detach();
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

int HeadlessBackend::Width() const { return _surface != nullptr ? _surface->w : 0; }
int HeadlessBackend::Height() const { return _surface != nullptr ? _surface->h : 0; }

SurfacePtr HeadlessBackend::ReadPixels() {
  if (_surface == nullptr || Renderer() == nullptr) return nullptr;
  SDL_RenderFlush(Renderer());
  return SurfacePtr(SDL_DuplicateSurface(_surface));
}

}  // namespace Engine
