#pragma once
// One font face file held in memory, opened at each pixel size that is asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Font {
 public:
  // The bytes of a .ttf/.otf file (face 0 of a collection).
  Font(std::string name, std::vector<std::uint8_t> data);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return _name; }
  // The face at a pixel size (clamped to 1..1000), opened on first use; null when the file
  // is no font (logged once).
  TTF_Font* At(int pixelSize);
  // Whether the face has a glyph for the code point (so text can fall back per glyph).
  bool HasGlyph(std::uint32_t codepoint);

 private:
  std::string _name;
  std::vector<std::uint8_t> _data;
  std::map<int, TTF_Font*> _sizes;
  bool _broken = false;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace Engine
