#pragma once
// A picture in memory: the decoded pixels of one PNG, one SVG rasterised at a size, a
// rendered text block or a generated image. Pixels stay on the CPU side so that any
// renderer (the window's or a headless one) can draw or upload them; a GPU renderer keeps
// its own texture for a sprite and drops it once the last handle to the sprite is gone.
//
// Pixels are premultiplied ARGB8888 (one 32-bit word per pixel, 0xAARRGGBB): the format
// the CPU renderer blends fastest and a window surface takes without conversion.
//
// A sprite has two sizes: its size in units (what layout code sees, e.g. the size an SVG
// was designed at) and its size in pixels, which may differ when the picture was
// rasterised for a screen of another density. Drawing maps the whole picture onto the
// rectangle given, so the pixel size only changes how sharp it is.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace Engine {

// Border widths in units that stay unscaled when the picture is drawn sliced (nine-slice):
// corners keep their size, edges stretch one way, the middle both ways.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  // Takes ownership of the surface: any format with straight alpha, converted here. A null
  // surface makes an empty sprite (0 x 0) rather than a crash. Its size in units is its size
  // in pixels...
  Sprite(SDL_Surface* surface, std::string name);
  // ...or the size given (a picture rasterised at another density than one pixel per unit);
  // 0 takes the pixel size.
  Sprite(SDL_Surface* surface, std::string name, int unitWidth, int unitHeight);

  // A straight-alpha surface of any format as sprite pixels (premultiplied ARGB8888); frees
  // the one given. Safe on any thread, so workers can prepare pixels ahead of time. Null when
  // the surface is null or the conversion fails.
  static SDL_Surface* ToSpritePixels(SDL_Surface* surface);
  // Takes pixels already made by ToSpritePixels.
  static std::shared_ptr<Sprite> FromSpritePixels(SDL_Surface* pixels, std::string name, int unitWidth = 0,
                                                  int unitHeight = 0);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // The pixel format of every sprite (SDL_PIXELFORMAT_ARGB8888, premultiplied).
  static std::uint32_t PixelFormat();

  // A 1 x 1 white picture: plain coloured rectangles are drawn with it.
  static std::shared_ptr<Sprite> White();

  // Unique for the life of the process and changed whenever the pixels are replaced;
  // renderers key their textures by it.
  std::uint64_t Id() const { return _id; }
  const std::string& Name() const { return _name; }
  // Size in units.
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Size of the pixels held.
  int PixelWidth() const { return _pixelWidth; }
  int PixelHeight() const { return _pixelHeight; }
  SDL_Surface* Surface() const { return _surface; }
  // Every pixel fully opaque: such pictures can be copied instead of blended.
  bool Opaque() const { return _opaque; }

  const SpriteBorder& Border() const { return _border; }
  void SetBorder(const SpriteBorder& border) { _border = border; }

  // The same picture in grey (luminance), made on first use: the stand-in for the
  // "grey" material used on disabled or dead things.
  const std::shared_ptr<Sprite>& Grey() const;

  // Nothing shows inside this border (units): every pixel there, and the one beyond it that
  // smoothing reads, is fully transparent. A frame drawn sliced can then leave its middle
  // out, so a frame that pulses redraws only its rim. Worked out once per border.
  bool ClearInside(const SpriteBorder& border) const;

  // Straight (not premultiplied) RGBA of one pixel, 0xRRGGBBAA; transparent outside.
  std::uint32_t PixelRgba(int x, int y) const;

  // The same picture at another pixel size (a new density): takes pixels made by
  // ToSpritePixels, keeps the size in units, takes a new id. Main thread only, between frames.
  void ReplacePixels(SDL_Surface* pixels);

  // Bytes held in pixels by every sprite alive (memory accounting for tests and tools).
  static std::int64_t PixelBytesAlive();

 private:
  struct Prepared {};
  Sprite(Prepared, SDL_Surface* pixels, std::string name, int unitWidth, int unitHeight);
  void Adopt(SDL_Surface* pixels);
  void Release();

  std::uint64_t _id;
  std::string _name;
  SDL_Surface* _surface = nullptr;
  int _width = 0;
  int _height = 0;
  int _pixelWidth = 0;
  int _pixelHeight = 0;
  bool _opaque = false;
  SpriteBorder _border;
  mutable std::shared_ptr<Sprite> _grey;
  struct ClearInsideAnswer {
    SpriteBorder border;
    bool clear = false;
  };
  mutable std::optional<ClearInsideAnswer> _clearInside;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
