#include "engine/res/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/Log.h"
#include "engine/sys/AssetDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string DefaultRoot() {
#ifdef __ANDROID__
  // The package's assets folder: SDL reads relative names from there.
  return "";
#else
  return Sys::AssetDir().string();
#endif
}

struct State {
  std::optional<std::string> root;
  std::map<std::string, SpritePtr, std::less<>> sprites;  // "path@WxH"; null = failed
  std::map<std::string, FontPtr, std::less<>> fonts;
  std::map<std::string, MaterialPtr, std::less<>> materials;
  std::set<std::string, std::less<>> reported;
};

State& S() {
  static State state;
  return state;
}

bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  if (path.size() > 1 && path[1] == ':') return false;
  for (const auto& part : fs::path(std::string(path))) {
    if (part == "..") return false;
  }
  return true;
}

// Files are read through SDL so that the same code reads a phone package's assets.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
    bytes.resize(got);
  }
  SDL_RWclose(rw);
  return bytes;
}

bool Exists(const std::string& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return false;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

std::string Join(const std::string& root, const std::string& relative) {
  if (root.empty()) return relative;
  return (fs::path(root) / relative).string();
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height) {
  if (width <= 0 && height <= 0) return source;
  if (width <= 0) width = std::max(1, static_cast<int>(std::lround(double(source->w) * height / source->h)));
  if (height <= 0) height = std::max(1, static_cast<int>(std::lround(double(source->h) * width / source->w)));
  if (width == source->w && height == source->h) return source;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(source);
  if (rgba == nullptr) return nullptr;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (scaled != nullptr && SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(rgba);
  return scaled;
}

}  // namespace

void Resources::SetRoot(std::string directory) { S().root = std::move(directory); }

const std::string& Resources::Root() {
  State& s = S();
  if (!s.root) s.root = DefaultRoot();
  return *s.root;
}

void Resources::ReportOnce(std::string_view kind, std::string_view path, std::string_view what) {
  std::string key = fmt::format("{}:{}:{}", kind, path, what);
  if (!S().reported.insert(key).second) return;
  Log::Warn("resource {} '{}': {}", kind, path, what);
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::span<const std::string_view> extensions) {
  if (!SafePath(path)) {
    ReportOnce("path", path, "refused (must be relative, without '..')");
    return std::nullopt;
  }
  for (std::string_view ext : extensions) {
    std::string file = Join(Root(), std::string(path) + std::string(ext));
    if (Exists(file)) return file;
  }
  ReportOnce("file", path, "not found under " + Root());
  return std::nullopt;
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
  return FindFile(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

SpritePtr Resources::LoadSprite(std::string_view path, int width, int height) {
  if (width < 0 || height < 0 || width > 8192 || height > 8192) {
    ReportOnce("sprite size", path, fmt::format("{}x{} refused", width, height));
    return nullptr;
  }
  State& s = S();
  std::string key = fmt::format("{}@{}x{}", path, width, height);
  if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;

  SpritePtr sprite;
  if (auto file = FindFile(path, {".png", ".svg"})) {
    SDL_Surface* surface = nullptr;
    if (EndsWith(*file, ".svg")) {
      SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
      if (rw != nullptr) {
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
      }
    } else {
      surface = IMG_Load(file->c_str());
      if (surface != nullptr) surface = ScaleSurface(surface, width, height);
    }
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
      if (surface != nullptr) SDL_FreeSurface(surface);
      ReportOnce("sprite", path, std::string("cannot be decoded: ") + IMG_GetError());
    } else {
      sprite = std::make_shared<Sprite>(surface, std::string(path));
      if (sprite->Surface() == nullptr) sprite.reset();
    }
  }
  s.sprites.emplace(std::move(key), sprite);
  return sprite;
}

FontPtr Resources::LoadFont(std::string_view path) {
  State& s = S();
  if (auto it = s.fonts.find(path); it != s.fonts.end()) return it->second;
  FontPtr font;
  if (auto file = FindFile(path, {".ttf", ".otf", ".ttc"})) {
    auto bytes = ReadBytes(*file);
    if (!bytes || bytes->empty()) {
      ReportOnce("font", path, "cannot be read");
    } else {
      font = std::make_shared<Font>(std::string(path), std::move(*bytes));
      if (font->At(32) == nullptr) font.reset();
    }
  }
  s.fonts.emplace(std::string(path), font);
  return font;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindFile(path, {".json", ".txt", ".bytes"});
  if (!file) return std::nullopt;
  auto bytes = ReadBytes(*file);
  if (!bytes) {
    ReportOnce("text", path, "cannot be read");
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

MaterialPtr Resources::LoadMaterial(std::string_view path) {
  State& s = S();
  if (auto it = s.materials.find(path); it != s.materials.end()) return it->second;
  MaterialPtr result;
  if (auto file = FindFile(path, {".mat"})) {
    auto bytes = ReadBytes(*file);
    auto json = nlohmann::json::parse(bytes ? std::string(bytes->begin(), bytes->end()) : std::string(), nullptr, false);
    if (!json.is_object()) {
      ReportOnce("material", path, "is not a JSON object");
    } else {
      auto material = std::make_shared<Material>();
      material->name = std::string(path);
      if (auto it = json.find("blend"); it != json.end()) {
        if (it->is_string() && *it == "additive") material->blend = BlendMode::Additive;
        else if (!(it->is_string() && *it == "normal")) ReportOnce("material", path, "blend must be normal or additive");
      }
      if (auto it = json.find("grey"); it != json.end()) {
        if (it->is_boolean()) material->grey = it->get<bool>();
        else ReportOnce("material", path, "grey must be true or false");
      }
      if (auto it = json.find("color"); it != json.end()) {
        auto color = it->is_string() ? Color::Parse(it->get<std::string>()) : std::nullopt;
        if (color) material->color = *color;
        else ReportOnce("material", path, "color must be #RRGGBB[AA] or a colour name");
      }
      result = material;
    }
  }
  s.materials.emplace(std::string(path), result);
  return result;
}

FontPtr Resources::DefaultFont() { return LoadFont(DefaultFontPath); }
FontPtr Resources::FallbackFont() { return LoadFont(FallbackFontPath); }

void Resources::UnloadUnused() {
  State& s = S();
  std::erase_if(s.sprites, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
  std::erase_if(s.fonts, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
  std::erase_if(s.materials, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
}

void Resources::Release(std::string_view spritePath) {
  const std::string prefix = std::string(spritePath) + "@";
  std::erase_if(S().sprites, [&](const auto& kv) {
    return kv.first.starts_with(prefix) && kv.second && kv.second.use_count() == 1;
  });
}

void Resources::ResetState() { S() = State{}; }

std::shared_ptr<const Material> Material::Grey() {
  static const auto grey = std::make_shared<const Material>(Material{"grey", BlendMode::Normal, true, Color::White()});
  return grey;
}

std::shared_ptr<const Material> Material::Additive() {
  static const auto add = std::make_shared<const Material>(Material{"additive", BlendMode::Additive, false, Color::White()});
  return add;
}

}  // namespace Engine
