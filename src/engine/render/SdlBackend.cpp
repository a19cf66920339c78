/*
 * Draws textured triangles through SDL, keeping textures in _textures by sprite id and clipping
 * geometry on the CPU. It also defines SDL helpers declared with the backend interface: freeing
 * surfaces, drawing quads and saving PNGs. A frame runs from BeginFrame, which resets the call
 * count and the clip, through DrawTriangles to EndFrame, which presents it and on every 120th
 * frame drops stale textures. _indices and _sdlVertices are scratch space refilled by each draw,
 * so their memory is reused.
 */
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
  // Two triangles sharing the top-left to bottom-right diagonal. DrawTriangles looks for exactly
  // this order when it tests for an upright rectangle.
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
  // A failed read arrives as null, which SavePng logs and answers with false.
  return SavePng(pixels.get(), path);
}

SdlBackend::SdlBackend(SDL_Renderer* renderer) : _renderer(renderer) {
  // Result = source + destination * (1 - source alpha), as the source colour already contains its
  // alpha. Half-opaque red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
  _blendNormal = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Adds the colours and leaves the destination's alpha as it was.
  _blendAdditive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  if (_renderer != nullptr) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlBackend::~SdlBackend() {
  // Textures belong to the renderer, which frees them when destroyed, so they must go first;
  // afterwards these pointers would dangle.
  ForgetTextures();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
}

int SdlBackend::Width() const {
  // Stays 0 without a renderer, which ReadPixels and callers see as an empty screen.
  int w = 0, h = 0;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int SdlBackend::Height() const {
  int w = 0, h = 0;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void SdlBackend::ForgetTextures() {
  for (auto& [id, entry] : _textures) SDL_DestroyTexture(entry.texture);
  _textures.clear();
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
  // The entry refers to the sprite weakly, so the cache doesn't keep it alive and
  // DropUnusedTextures can tell when it is gone.
  _textures.emplace(sprite->Id(), TextureEntry{sprite, texture});
  return texture;
}

void SdlBackend::DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, const Color& color, BlendMode blend) {
  if (_renderer == nullptr || vertices.empty() || indices.size() < 3 || color.A8() == 0) return;
  // An empty clip hides everything, unlike nullopt, which clips nothing.
  if (_clip && (_clip->w <= 0 || _clip->h <= 0)) return;
  const SpritePtr& source = sprite ? sprite : Sprite::White();
  SDL_Texture* texture = TextureFor(source);
  if (texture == nullptr) return;
  // An opaque picture drawn opaque is copied, not blended.
  const auto mode = static_cast<SDL_BlendMode>(blend == BlendMode::Additive ? _blendAdditive
                                               : (source->Opaque() && color.A8() == 255) ? SDL_BLENDMODE_NONE
                                                                                          : _blendNormal);
  // A renderer that doesn't support the composed mode refuses it, and SDL's standard blending is
  // used instead.
  if (SDL_SetTextureBlendMode(texture, mode) != 0) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  const auto count = static_cast<int>(vertices.size());
  _indices.clear();
  // Leftover indices that don't fill a triangle are ignored: with 7, the loop takes 0 and 3 and
  // stops at 6.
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

  // Pictures are premultiplied, so the colour modulating them is too; plain colours are
  // drawn without a texture and blend straight.
  const bool plain = source == Sprite::White() && blend == BlendMode::Normal;
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  // Premultiplying turns (1, 0.5, 0) at alpha 0.5 into (0.5, 0.25, 0, 0.5). Plain colours stay
  // straight because SDL_BLENDMODE_BLEND multiplies by alpha itself.
  const Color shown = plain ? color : Color{color.r * alpha, color.g * alpha, color.b * alpha, alpha};
  SDL_Color c{shown.R8(), shown.G8(), shown.B8(), shown.A8()};
  auto toSdl = [&](const RenderVertex& v) { return SDL_Vertex{{v.x, v.y}, c, {v.u, v.v}}; };
  _sdlVertices.clear();
  const float cx0 = _clip ? static_cast<float>(_clip->x) : 0.0f, cy0 = _clip ? static_cast<float>(_clip->y) : 0.0f;
  const float cx1 = _clip ? cx0 + static_cast<float>(_clip->w) : 0.0f;
  const float cy1 = _clip ? cy0 + static_cast<float>(_clip->h) : 0.0f;
  // The clip is convex, so when every vertex lies inside it, every triangle does too and no
  // cutting is needed.
  bool allInside = true;
  if (_clip) {
    for (const RenderVertex& v : vertices) allInside = allInside && v.x >= cx0 && v.x <= cx1 && v.y >= cy0 && v.y <= cy1;
  }
  // An upright rectangle stays one rectangle when clipped.
  static constexpr std::array<int, 6> QuadOrder{0, 1, 2, 0, 2, 3};
  // Besides the index order, this requires exact axis alignment and a positive width and height,
  // so rotated, mirrored and flat quads take the general path.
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
    // Moves the texture coordinate in step with the edge: from x 10 to 30 with u 0 to 1, a clip at
    // 15 gives u 0.25. The divisor can't be zero, since upright demands tl.x < br.x.
    auto u = [&](float x) { return tl.u + (br.u - tl.u) * (x - tl.x) / (br.x - tl.x); };
    auto v = [&](float y) { return tl.v + (br.v - tl.v) * (y - tl.y) / (br.y - tl.y); };
    for (const RenderVertex& corner : {RenderVertex{x0, y0, u(x0), v(y0)}, RenderVertex{x1, y0, u(x1), v(y0)},
                                       RenderVertex{x1, y1, u(x1), v(y1)}, RenderVertex{x0, y1, u(x0), v(y1)}})
      _sdlVertices.push_back(toSdl(corner));
    _indices = {0, 1, 2, 0, 2, 3};
  } else {
    // Clipped here rather than by SDL's clip rectangle, which some of its renderers apply to
    // upright textured quads wrongly (2.26's software one drops them).
    std::vector<int> clippedIndices;
    std::vector<RenderVertex> polygon, next;
    const float x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
      polygon = {vertices[_indices[i]], vertices[_indices[i + 1]], vertices[_indices[i + 2]]};
      // Cuts the triangle against left, right, top and bottom in turn, each pass working on the
      // last one's result. A polygon wholly outside an edge becomes empty and ends the loop.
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
          // The fraction of the way from a to b where the edge is crossed: from x 4 to 12 with the
          // edge at 6, t is 0.25. It is called only when a and b lie on different sides, so the
          // divisor isn't zero.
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
          // Keeping a before adding the crossing point preserves the order around the outline,
          // which the fan below relies on.
          if (ina) next.push_back(a);
          if (ina != inb) next.push_back(cut(a, b));
        }
        polygon.swap(next);
      }
      if (polygon.size() < 3) continue;
      const int first = static_cast<int>(_sdlVertices.size());
      for (const RenderVertex& v : polygon) _sdlVertices.push_back(toSdl(v));
      // The polygon is convex, so a fan from its first vertex fills it: five vertices give
      // (0,1,2), (0,2,3) and (0,3,4), each offset by first.
      for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
        clippedIndices.insert(clippedIndices.end(), {first, first + k, first + k + 1});
    }
    // The old indices pointed into vertices; the new ones point into _sdlVertices, which now holds
    // the cut polygons.
    _indices.swap(clippedIndices);
    if (_indices.empty()) return;
  }
  if (plain) {
    // Geometry without a texture takes its blend mode from the renderer, not from the mode set on
    // the texture above.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, _sdlVertices.data(), static_cast<int>(_sdlVertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_drawCalls;
    return;
  }
  SDL_RenderGeometry(_renderer, texture, _sdlVertices.data(), static_cast<int>(_sdlVertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
  ++_drawCalls;
}

void SdlBackend::SetClip(const std::optional<PixelRect>& clip) { _clip = clip; }

void SdlBackend::EndFrame() {
  if (_renderer == nullptr) return;
  _clip.reset();
  SDL_RenderPresent(_renderer);
  ++_frames;
  if (_frames % 120 == 0) DropUnusedTextures();
}

void SdlBackend::DropUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    const SpritePtr sprite = it->second.sprite.lock();
    if (!sprite || sprite->Id() != it->first) {  // gone, or drawn at another density now
      SDL_DestroyTexture(it->second.texture);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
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
  // The surface's own pitch is passed because its rows may be padded.
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0) {
    Log::Error("screenshot: reading pixels failed: {}", SDL_GetError());
    return nullptr;
  }
  return pixels;
}

}  // namespace Engine
