/*
 * Opens a font held in memory once per pixel size and keeps each face until the font is destroyed.
 * The first failure marks the whole font broken, so later requests return null without another try
 * or log line.
 */
#include "engine/res/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

Font::Font(std::string name, std::vector<std::uint8_t> data) : _name(std::move(name)), _data(std::move(data)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error("font {}: SDL_ttf failed to start: {}", _name, TTF_GetError());
    _broken = true;
  }
}

Font::~Font() {
  for (auto& [size, face] : _sizes) TTF_CloseFont(face);
}

TTF_Font* Font::At(int pixelSize) {
  if (_broken || _data.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto it = _sizes.find(pixelSize);
  if (it != _sizes.end()) return it->second;
  // The bytes are read in place, not copied, so _data must stay unchanged while a face is open.
  // The 1 below makes SDL_ttf close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(_data.data(), static_cast<int>(_data.size()));
  TTF_Font* face = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (face == nullptr) {
    Log::Error("font {}: not a usable font: {}", _name, TTF_GetError());
    _broken = true;
    return nullptr;
  }
  // Kerning and hinting as the face asks; light hinting keeps rounded faces round.
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  _sizes.emplace(pixelSize, face);
  return face;
}

bool Font::HasGlyph(std::uint32_t codepoint) {
  // Any open size will do, since glyph coverage does not depend on size.
  TTF_Font* face = _sizes.empty() ? At(32) : _sizes.begin()->second;
  return face != nullptr && TTF_GlyphIsProvided32(face, codepoint) != 0;
}

}  // namespace Engine
