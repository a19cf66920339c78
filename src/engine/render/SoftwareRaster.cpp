#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

struct Texture {
  const std::uint32_t* pixels = nullptr;
  int stride = 0;  // in pixels
  int width = 0;
  int height = 0;
  bool opaque = false;
};

// The colour a draw multiplies in, as premultiplied byte factors (red = r × a × 255).
struct Paint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
  bool identity = true;  // multiplies by one
  bool uniform = true;   // the same factor on every channel (an opacity alone)
  bool additive = false;
  std::uint32_t plain = 0xffffffffu;  // the colour itself as a pixel, for plain-colour draws
};

// The target as the drawing code sees it.
struct Frame {
  SDL_Surface* surface = nullptr;
  PixelRect clip;
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
  }
};

// x / 255 rounded, exact for x in 0..255 × 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// All four channels × k / 255 (k 0..255), two channels per multiply.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
  std::uint32_t rb = (p & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

inline std::uint32_t Modulate(std::uint32_t p, const Paint& paint) {
  if (paint.identity) return p;
  if (paint.uniform) return Scale(p, paint.a);
  return (Div255((p >> 24) * paint.a) << 24) | (Div255(((p >> 16) & 0xff) * paint.r) << 16) |
         (Div255(((p >> 8) & 0xff) * paint.g) << 8) | Div255((p & 0xff) * paint.b);
}

// Premultiplied "over".
inline void Over(std::uint32_t& d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return;
  d = a == 255 ? s : s + Scale(d, 255 - a);
}

// Colour added (light), saturating; the frame's alpha stays.
inline void Add(std::uint32_t& d, std::uint32_t s) {
  if ((s & 0x00ffffffu) == 0) return;
  std::uint32_t rb = (d & 0x00ff00ffu) + (s & 0x00ff00ffu);
  rb = (rb | (((rb >> 8) & 0x00010001u) * 0xff)) & 0x00ff00ffu;
  std::uint32_t g = (d & 0x0000ff00u) + (s & 0x0000ff00u);
  g = (g | (((g >> 8) & 0x100u) * 0xff)) & 0x0000ff00u;
  d = (d & 0xff000000u) | rb | g;
}

inline void Put(std::uint32_t& d, std::uint32_t s, const Paint& paint) {
  if (paint.additive) {
    Add(d, s);
  } else {
    Over(d, s);
  }
}

#if defined(__SSE2__)
// The same arithmetic as Div255/Scale above, four pixels at a time (so a pixel gets the same
// value whichever way it is drawn: a clip can start a row anywhere).
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
inline __m128i SpreadAlpha(__m128i twoPixels) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(twoPixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Four pixels × the paint's factors (b, g, r, a in each half).
inline __m128i Modulate4(__m128i s, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors));
  const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors));
  return _mm_packus_epi16(lo, hi);
}
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  const __m128i dlo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, SpreadAlpha(slo))));
  const __m128i dhi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, SpreadAlpha(shi))));
  return _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
}
#endif

// A row of premultiplied source pixels onto a row of the frame: the paint's colour
// multiplied in, then "over" or added.
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, const Paint& paint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i factors = _mm_setr_epi16(static_cast<short>(paint.b), static_cast<short>(paint.g),
                                         static_cast<short>(paint.r), static_cast<short>(paint.a),
                                         static_cast<short>(paint.b), static_cast<short>(paint.g),
                                         static_cast<short>(paint.r), static_cast<short>(paint.a));
  const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (!paint.identity) s = Modulate4(s, factors);
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;  // all transparent
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    if (paint.additive) {
      _mm_storeu_si128(out, _mm_adds_epu8(_mm_loadu_si128(out), _mm_andnot_si128(alphaMask, s)));
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
      _mm_storeu_si128(out, s);  // all opaque
    } else {
      _mm_storeu_si128(out, Over4(s, _mm_loadu_si128(out)));
    }
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t s = src[i];
    if (s != 0) Put(dst[i], Modulate(s, paint), paint);
  }
}

// A row of the frame under one plain colour.
void FillRow(std::uint32_t* dst, int n, const Paint& paint) {
  if (!paint.additive && paint.a == 255) {
    std::fill(dst, dst + n, paint.plain);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(paint.plain));
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; i + 4 <= n; i += 4) {
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    _mm_storeu_si128(out, paint.additive ? _mm_adds_epu8(d, _mm_and_si128(s, rgb)) : Over4(s, d));
  }
#endif
  for (; i < n; ++i) Put(dst[i], paint.plain, paint);
}

// a + (b - a) × w / 256 on every channel (w 0..256).
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

// Texel coordinates in 1/256 of a texel, measured between texel centres.
inline std::int64_t TexelFixed(double texel) { return std::llrint(texel * 256.0 - 128.0); }

struct Sample {
  int first = 0, second = 0;  // texel indices, clamped to the picture
  std::uint32_t weight = 0;   // of the second, 0..255
};

inline Sample SampleAt(std::int64_t fixed, int size) {
  const std::int64_t whole = fixed >> 8;  // floor
  Sample s;
  s.weight = static_cast<std::uint32_t>(fixed & 255);
  s.first = static_cast<int>(std::clamp<std::int64_t>(whole, 0, size - 1));
  s.second = static_cast<int>(std::clamp<std::int64_t>(whole + 1, 0, size - 1));
  return s;
}

inline bool NearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-3; }

// The first pixel whose centre is at or right of an edge at `edge`.
inline int FirstCovered(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

Paint MakePaint(const Color& color, BlendMode blend) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  Paint p;
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  p.a = byte(alpha);
  p.r = byte(color.r * alpha);
  p.g = byte(color.g * alpha);
  p.b = byte(color.b * alpha);
  p.identity = p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
  p.uniform = p.r == p.a && p.g == p.a && p.b == p.a;
  p.additive = blend == BlendMode::Additive;
  p.plain = (p.a << 24) | (p.r << 16) | (p.g << 8) | p.b;
  return p;
}

using Columns = std::vector<std::array<std::uint32_t, 3>>;
using Row = std::vector<std::uint32_t>;
void DrawUpright(const Frame& frame, const Texture* tex, const RenderVertex* c, const Paint& paint, bool single,
                 Columns& columns, Row& row);
void DrawTriangle(const Frame& frame, const Texture* tex, const RenderVertex& a, const RenderVertex& b,
                  const RenderVertex& c, const Paint& paint, Row& row);

}  // namespace

void SoftwareRaster::SetTarget(SDL_Surface* target) {
  _target = target;
  SetClip(std::nullopt);
}

void SoftwareRaster::SetClip(const std::optional<PixelRect>& clip) {
  const int w = _target != nullptr ? _target->w : 0, h = _target != nullptr ? _target->h : 0;
  PixelRect r = clip.value_or(PixelRect{0, 0, w, h});
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + std::max(r.w, 0), w), y1 = std::min(r.y + std::max(r.h, 0), h);
  _clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRaster::Fill(const PixelRect& rect, const Color& color) {
  if (_target == nullptr) return;
  const int x0 = std::max(rect.x, _clip.x), y0 = std::max(rect.y, _clip.y);
  const int x1 = std::min(rect.x + rect.w, _clip.x + _clip.w), y1 = std::min(rect.y + rect.h, _clip.y + _clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t pixel = 0xff000000u | (std::uint32_t{color.R8()} << 16) | (std::uint32_t{color.G8()} << 8) |
                              color.B8();
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_target->pixels) + y * _target->pitch);
    std::fill(row + x0, row + x1, pixel);
  }
}

void SoftwareRaster::DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                                   std::span<const int> indices, const Color& color, BlendMode blend) {
  if (_target == nullptr || _clip.w <= 0 || _clip.h <= 0) return;
  Texture texture;
  const Texture* tex = nullptr;
  if (sprite != nullptr && sprite != Sprite::White().get()) {
    SDL_Surface* s = sprite->Surface();
    if (s == nullptr || s->w <= 0 || s->h <= 0) return;
    texture = Texture{static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h, sprite->Opaque()};
    tex = &texture;
  }
  const Paint paint = MakePaint(color, blend);
  const Frame frame{_target, _clip};
  if (paint.a == 0) return;
  // Pairs of triangles that make an upright rectangle (a picture, a cell of a sliced one)
  // take the rectangle path; anything else is drawn triangle by triangle.
  const bool single = vertices.size() == 4 && indices.size() == 6;
  for (std::size_t i = 0; i + 2 < indices.size();) {
    if (i + 5 < indices.size() && indices[i] == indices[i + 3] && indices[i + 2] == indices[i + 4]) {
      const RenderVertex& a = vertices[indices[i]];
      const RenderVertex& b = vertices[indices[i + 1]];
      const RenderVertex& c = vertices[indices[i + 2]];
      const RenderVertex& d = vertices[indices[i + 5]];
      const bool upright = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x && a.x != b.x && a.y != d.y &&
                           a.v == b.v && c.v == d.v && b.u == c.u && d.u == a.u;
      if (upright) {
        const std::array<RenderVertex, 4> corners{a, b, c, d};
        DrawUpright(frame, tex, corners.data(), paint, single, _columns, _row);
        i += 6;
        continue;
      }
    }
    DrawTriangle(frame, tex, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], paint, _row);
    i += 3;
  }
}

namespace {

void DrawUpright(const Frame& frame, const Texture* tex, const RenderVertex* c, const Paint& paint, bool single,
                 Columns& columns, Row& row) {
  // c[0] and c[1] share a row, c[1] and c[2] a column, and so on; either axis may be mirrored.
  const double x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
  const double xa = std::min(x0, x1), xb = std::max(x0, x1), ya = std::min(y0, y1), yb = std::max(y0, y1);
  auto rowPtr = [&](int y) { return frame.Row(y); };
  const int cx0 = frame.clip.x, cy0 = frame.clip.y, cx1 = frame.clip.x + frame.clip.w, cy1 = frame.clip.y + frame.clip.h;

  if (tex == nullptr) {
    const int px0 = std::max(FirstCovered(xa), cx0), px1 = std::min(FirstCovered(xb), cx1);
    const int py0 = std::max(FirstCovered(ya), cy0), py1 = std::min(FirstCovered(yb), cy1);
    for (int y = py0; y < py1 && px0 < px1; ++y) FillRow(rowPtr(y) + px0, px1 - px0, paint);
    return;
  }

  // Texel edges of the part of the picture shown, along each axis.
  const double u0 = c[0].u * tex->width, u1 = c[1].u * tex->width;
  const double v0 = c[0].v * tex->height, v1 = c[3].v * tex->height;
  const double texW = std::fabs(u1 - u0), texH = std::fabs(v1 - v0);
  // A picture shown at its own size is copied texel for texel (snapped to whole pixels,
  // as sharp as it was drawn). A single picture may be off its size by a pixel (sizes are
  // rounded to the density); the cells of a sliced picture must be exact, or seams show.
  const double tolerance = single ? 1.0 : 0.01;
  const bool oneToOne = std::fabs(texW - (xb - xa)) <= tolerance && std::fabs(texH - (yb - ya)) <= tolerance &&
                        NearInteger(u0) && NearInteger(u1) && NearInteger(v0) && NearInteger(v1);
  if (oneToOne) {
    const int tw = static_cast<int>(std::lround(texW)), th = static_cast<int>(std::lround(texH));
    const int left = FirstCovered((xa + xb - tw) * 0.5), top = FirstCovered((ya + yb - th) * 0.5);
    const bool flipX = (u1 - u0) * (x1 - x0) < 0, flipY = (v1 - v0) * (y1 - y0) < 0;
    const int tx0 = static_cast<int>(std::lround(std::min(u0, u1))), ty0 = static_cast<int>(std::lround(std::min(v0, v1)));
    const int px0 = std::max(left, cx0), px1 = std::min(left + tw, cx1);
    const int py0 = std::max(top, cy0), py1 = std::min(top + th, cy1);
    if (px0 >= px1 || py0 >= py1 || tx0 < 0 || ty0 < 0 || tx0 + tw > tex->width || ty0 + th > tex->height) return;
    const bool copy = tex->opaque && paint.identity && !paint.additive && !flipX;
    for (int y = py0; y < py1; ++y) {
      const int ty = flipY ? ty0 + th - 1 - (y - top) : ty0 + (y - top);
      const std::uint32_t* src = tex->pixels + static_cast<std::ptrdiff_t>(ty) * tex->stride;
      std::uint32_t* dst = rowPtr(y);
      if (copy) {
        std::memcpy(dst + px0, src + tx0 + (px0 - left), static_cast<std::size_t>(px1 - px0) * 4);
        continue;
      }
      if (!flipX) {
        BlendRow(dst + px0, src + tx0 + (px0 - left), px1 - px0, paint);
        continue;
      }
      row.resize(static_cast<std::size_t>(px1 - px0));
      for (int x = px0; x < px1; ++x) row[static_cast<std::size_t>(x - px0)] = src[tx0 + tw - 1 - (x - left)];
      BlendRow(dst + px0, row.data(), px1 - px0, paint);
    }
    return;
  }

  // Scaled: bilinear, each pixel sampled at its centre.
  const int px0 = std::max(FirstCovered(xa), cx0), px1 = std::min(FirstCovered(xb), cx1);
  const int py0 = std::max(FirstCovered(ya), cy0), py1 = std::min(FirstCovered(yb), cy1);
  if (px0 >= px1 || py0 >= py1) return;
  const double du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
  const auto count = static_cast<std::size_t>(px1 - px0);
  columns.resize(count);
  for (int x = px0; x < px1; ++x) {
    const Sample s = SampleAt(TexelFixed(u0 + (x + 0.5 - x0) * du), tex->width);
    columns[static_cast<std::size_t>(x - px0)] = {static_cast<std::uint32_t>(s.first),
                                                  static_cast<std::uint32_t>(s.second), s.weight};
  }
  row.resize(count);
  for (int y = py0; y < py1; ++y) {
    const Sample sy = SampleAt(TexelFixed(v0 + (y + 0.5 - y0) * dv), tex->height);
    const std::uint32_t* row0 = tex->pixels + static_cast<std::ptrdiff_t>(sy.first) * tex->stride;
    const std::uint32_t* row1 = tex->pixels + static_cast<std::ptrdiff_t>(sy.second) * tex->stride;
    if (sy.weight == 0) {
      for (std::size_t i = 0; i < count; ++i) row[i] = Lerp(row0[columns[i][0]], row0[columns[i][1]], columns[i][2]);
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const auto& col = columns[i];
        const std::uint32_t top = Lerp(row0[col[0]], row0[col[1]], col[2]);
        row[i] = Lerp(top, Lerp(row1[col[0]], row1[col[1]], col[2]), sy.weight);
      }
    }
    BlendRow(rowPtr(y) + px0, row.data(), static_cast<int>(count), paint);
  }
}

void DrawTriangle(const Frame& frame, const Texture* tex, const RenderVertex& a, const RenderVertex& b,
                  const RenderVertex& c, const Paint& paint, Row& row) {
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
  const double det = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
  if (!(std::fabs(det) > 1e-9)) return;
  // Texel coordinates as planes over the screen: texel = base + dx × x + dy × y.
  double uBase = 0, uDx = 0, uDy = 0, vBase = 0, vDx = 0, vDy = 0;
  if (tex != nullptr) {
    auto plane = [&](double pa, double pb, double pc, double& base, double& dx, double& dy) {
      dx = ((pb - pa) * (cy - ay) - (pc - pa) * (by - ay)) / det;
      dy = ((pc - pa) * (bx - ax) - (pb - pa) * (cx - ax)) / det;
      base = pa - dx * ax - dy * ay;
    };
    plane(a.u * tex->width, b.u * tex->width, c.u * tex->width, uBase, uDx, uDy);
    plane(a.v * tex->height, b.v * tex->height, c.v * tex->height, vBase, vDx, vDy);
  }
  // Edges with their ends in a fixed order, so an edge two triangles share gives both the
  // same crossings and each pixel along it belongs to exactly one of them.
  struct Edge {
    double x0, y0, x1, y1;
  };
  auto edge = [](double px, double py, double qx, double qy) {
    return (py < qy || (py == qy && px < qx)) ? Edge{px, py, qx, qy} : Edge{qx, qy, px, py};
  };
  const std::array<Edge, 3> edges{edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)};
  const double top = std::min({ay, by, cy}), bottom = std::max({ay, by, cy});
  const PixelRect& clip = frame.clip;
  const int py0 = std::max(FirstCovered(top), clip.y), py1 = std::min(FirstCovered(bottom), clip.y + clip.h);
  for (int y = py0; y < py1; ++y) {
    const double yc = y + 0.5;
    double left = 1e300, right = -1e300;
    for (const Edge& e : edges) {
      if (!(e.y0 <= yc && yc < e.y1)) continue;
      const double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (!(left < right)) continue;
    const int px0 = std::max(FirstCovered(left), clip.x), px1 = std::min(FirstCovered(right), clip.x + clip.w);
    if (px0 >= px1) continue;
    std::uint32_t* dst = frame.Row(y) + px0;
    const int n = px1 - px0;
    if (tex == nullptr) {
      FillRow(dst, n, paint);
      continue;
    }
    // Texel coordinates in 1/65536 of a texel between texel centres, as a line over the
    // row's pixels: the value at a pixel depends on the pixel alone, not on where the span
    // (or a clip) starts.
    constexpr double One = 65536.0;
    const std::int64_t uStep = std::llrint(uDx * One), vStep = std::llrint(vDx * One);
    const std::int64_t uAt0 = std::llrint((uBase + uDy * yc + uDx * 0.5 - 0.5) * One);
    const std::int64_t vAt0 = std::llrint((vBase + vDy * yc + vDx * 0.5 - 0.5) * One);
    std::int64_t u = uAt0 + uStep * px0, v = vAt0 + vStep * px0;
    const std::int64_t maxX = tex->width - 1, maxY = tex->height - 1;
    row.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i, u += uStep, v += vStep) {
      const std::int64_t tx = u >> 16, ty = v >> 16;
      const auto wx = static_cast<std::uint32_t>((u >> 8) & 255), wy = static_cast<std::uint32_t>((v >> 8) & 255);
      const std::int64_t x0 = std::clamp<std::int64_t>(tx, 0, maxX), x1 = std::clamp<std::int64_t>(tx + 1, 0, maxX);
      const std::int64_t y0 = std::clamp<std::int64_t>(ty, 0, maxY), y1 = std::clamp<std::int64_t>(ty + 1, 0, maxY);
      const std::uint32_t* r0 = tex->pixels + y0 * tex->stride;
      const std::uint32_t* r1 = tex->pixels + y1 * tex->stride;
      row[static_cast<std::size_t>(i)] = Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
    }
    BlendRow(dst, row.data(), n, paint);
  }
}

}  // namespace

}  // namespace Engine
