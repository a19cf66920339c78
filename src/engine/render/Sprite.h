#pragma once
// A picture in memory: the decoded pixels of one PNG, one SVG rasterised at a size, a
// rendered text block or a generated image. Pixels stay on the CPU side so that any
// renderer (the window's or a headless one) can upload them; each renderer keeps its own
// texture for a sprite and drops it once the last handle to the sprite is gone.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace Engine {

// Border widths in sprite pixels that stay unscaled when the picture is drawn sliced
// (nine-slice): corners keep their size, edges stretch one way, the middle both ways.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  // Takes ownership of the surface (converted to 32-bit RGBA when it is not).
  // A null surface makes an empty sprite (0 x 0) rather than a crash.
  Sprite(SDL_Surface* surface, std::string name);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // A 1 x 1 white picture: plain coloured rectangles are drawn with it.
  static std::shared_ptr<Sprite> White();

  // Unique for the life of the process; renderers key their textures by it.
  std::uint64_t Id() const { return _id; }
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  SDL_Surface* Surface() const { return _surface; }
  // Every pixel fully opaque: such pictures can be copied instead of blended.
  bool Opaque() const { return _opaque; }

  const SpriteBorder& Border() const { return _border; }
  void SetBorder(const SpriteBorder& border) { _border = border; }

  // The same picture in grey (luminance), made on first use: the stand-in for the
  // "grey" material used on disabled or dead things.
  const std::shared_ptr<Sprite>& Grey() const;

  // Straight RGBA of one pixel; transparent outside the picture.
  std::uint32_t PixelRgba(int x, int y) const;

 private:
  std::uint64_t _id;
  std::string _name;
  SDL_Surface* _surface = nullptr;
  int _width = 0;
  int _height = 0;
  bool _opaque = false;
  SpriteBorder _border;
  mutable std::shared_ptr<Sprite> _grey;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
