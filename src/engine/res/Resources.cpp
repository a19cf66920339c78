#include "engine/res/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/log/Log.h"
#include "engine/res/PictureWorker.h"
#include "engine/sys/Threading.h"
#include "engine/sys/AssetDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// How long the main thread waits for a picture a worker is making before it makes it itself:
// about what a large picture takes to make, so on an idle machine one is seldom made twice.
constexpr std::chrono::milliseconds WaitForWorkerLimit{20};

std::string DefaultRoot() {
#ifdef __ANDROID__
  // The package's assets folder: SDL reads relative names from there.
  return "";
#else
  return Sys::AssetDir().string();
#endif
}

// A cached sprite with what it was made from, so a new density can make it again.
struct SpriteEntry {
  SpritePtr sprite;  // null: failed
  std::string file;
  int unitWidth = 0;  // as asked (0: the picture's own)
  int unitHeight = 0;
};

// Main-thread loads, for the test that no frame loads mid-game.
struct LoadLog {
  std::int64_t count = 0;
  std::deque<std::string> last;
};

struct State {
  std::optional<std::string> root;
  std::map<std::string, SpriteEntry, std::less<>> sprites;  // "path@WxH"
  std::map<std::string, FontPtr, std::less<>> fonts;
  std::map<std::string, MaterialPtr, std::less<>> materials;
  std::map<std::string, std::string, std::less<>> texts;  // prepared ahead
  std::set<std::string, std::less<>> reported;
  float density = 1.0f;
  std::uint64_t generation = 0;  // density changes so far
  // Keys being made again for a new density, and the sprites they are for.
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> remaking;
  LoadLog loads;
  // Last: its threads stop before the rest of the state goes.
  std::unique_ptr<PictureWorker> worker;
};

PictureWorker& Worker(State& s) {
  if (!s.worker) {
    // Two threads: start-up art is ready twice as fast and a phone's other cores (or a
    // desktop's) have room; the main thread keeps its own.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    s.worker = std::make_unique<PictureWorker>(cores > 2 ? 2 : 1);
  }
  return *s.worker;
}

std::string SpriteKey(std::string_view path, int width, int height) {
  return fmt::format("{}@{}x{}", path, width, height);
}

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
  NoteMainThreadLoad("file", path);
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
  std::string key = SpriteKey(path, width, height);
  if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second.sprite;
  // Being prepared: one a worker has started is waited for a moment rather than made twice;
  // one still in the queue is made here, now, rather than after everything queued before it.
  // The workers run below normal priority, so on a busy machine one may get next to no time:
  // past the moment the picture is made here too, and the worker's copy is dropped when it
  // comes (the cache has it by then).
  if (s.worker && s.worker->Holds(key)) {
    FinishPreparedWork();
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second.sprite;
    if (!s.worker->TakeQueued(key)) {
      NoteMainThreadLoad("wait for sprite", path);
      if (auto result = s.worker->Wait(key, WaitForWorkerLimit)) {
        PictureWorker::Result r = std::move(*result);
        if (r.picture.pixels != nullptr) {
          SpritePtr sprite = Sprite::FromSpritePixels(r.picture.pixels, std::string(path), r.picture.unitWidth,
                                                      r.picture.unitHeight);
          s.sprites[key] = SpriteEntry{sprite, r.picture.file, width, height};
          return sprite;
        }
      }
      if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second.sprite;
    }
  }

  SpriteEntry entry;
  entry.unitWidth = width;
  entry.unitHeight = height;
  if (auto file = FindFile(path, {".png", ".svg"})) {
    NoteMainThreadLoad("sprite", path);
    DecodedPicture picture = DecodePicture(*file, width, height, s.density);
    if (picture.pixels == nullptr) {
      ReportOnce("sprite", path, picture.error);
    } else {
      entry.sprite = Sprite::FromSpritePixels(picture.pixels, std::string(path), picture.unitWidth, picture.unitHeight);
    }
    entry.file = *file;
  }
  SpritePtr sprite = entry.sprite;
  s.sprites.emplace(std::move(key), std::move(entry));
  return sprite;
}

void Resources::SetPixelDensity(float pixelsPerUnit) {
  if (!(pixelsPerUnit >= 1.0f / 64.0f) || !(pixelsPerUnit <= 64.0f)) {
    Log::Warn("resources: pixel density {} refused", pixelsPerUnit);
    return;
  }
  State& s = S();
  if (pixelsPerUnit == s.density) return;
  s.density = pixelsPerUnit;
  ++s.generation;
  // Every picture handed out is made again for the new density; until then it is drawn
  // with the pixels it has.
  for (const auto& [key, entry] : s.sprites) {
    if (!entry.sprite || entry.file.empty()) continue;
    s.remaking[key] = entry.sprite;
    Worker(s).Submit(PictureRequest{key, entry.file, entry.sprite->Width(), entry.sprite->Height(), s.density,
                                    s.generation});
  }
}

float Resources::PixelDensity() { return S().density; }

void Resources::PrepareSprites(std::span<const std::string> paths) {
  State& s = S();
  for (const std::string& path : paths) {
    std::string key = SpriteKey(path, 0, 0);
    if (s.sprites.count(key) != 0 || (s.worker && s.worker->Holds(key))) continue;
    if (!SafePath(path)) {
      ReportOnce("path", path, "refused (must be relative, without '..')");
      continue;
    }
    // The worker finds the file too: the main thread touches no file for it.
    Worker(s).Submit(PictureRequest{std::move(key), Join(Root(), path), 0, 0, s.density, s.generation});
  }
}

bool Resources::FinishPreparedWork() {
  State& s = S();
  if (!s.worker) return false;
  bool replaced = false;
  for (PictureWorker::Result& r : s.worker->TakeFinished()) {
    SDL_Surface* pixels = r.picture.pixels;
    const std::string& key = r.request.key;
    if (auto remade = s.remaking.find(key); remade != s.remaking.end()) {
      // New pixels for a sprite already out, unless a later density asked again.
      SpritePtr sprite = remade->second.lock();
      if (r.request.generation == s.generation) s.remaking.erase(remade);
      if (sprite && pixels != nullptr && r.request.generation == s.generation) {
        sprite->ReplacePixels(pixels);
        replaced = true;
        continue;
      }
      if (pixels != nullptr) SDL_FreeSurface(pixels);
      continue;
    }
    const std::string path = key.substr(0, key.rfind('@'));
    if (s.sprites.count(key) != 0 || pixels == nullptr || r.request.generation != s.generation) {
      if (pixels == nullptr && !r.picture.error.empty()) ReportOnce("sprite", path, r.picture.error);
      if (pixels != nullptr) SDL_FreeSurface(pixels);
      continue;
    }
    SpriteEntry entry{Sprite::FromSpritePixels(pixels, path, r.picture.unitWidth, r.picture.unitHeight),
                      r.picture.file, r.request.unitWidth, r.request.unitHeight};
    s.sprites.emplace(key, std::move(entry));
  }
  return replaced;
}

bool Resources::Preparing() {
  State& s = S();
  return s.worker && s.worker->Busy();
}

void Resources::WaitForPreparedWork() {
  State& s = S();
  if (!s.worker) return;
  s.worker->WaitUntilDone();
  FinishPreparedWork();
}

void Resources::StopWorkers() {
  State& s = S();
  WaitForPreparedWork();
  s.worker.reset();
}

void Resources::PrepareTexts(std::span<const std::string> paths) {
  State& s = S();
  for (const std::string& path : paths) {
    if (s.texts.count(path) != 0) continue;
    if (auto text = LoadText(path)) s.texts.emplace(path, std::move(*text));
  }
}

std::int64_t Resources::MainThreadLoads() { return S().loads.count; }

std::vector<std::string> Resources::MainThreadLoadLog() {
  const auto& last = S().loads.last;
  return {last.begin(), last.end()};
}

void Resources::NoteMainThreadLoad(std::string_view kind, std::string_view path) {
  if (!Sys::IsMainThread()) return;
  LoadLog& log = S().loads;
  ++log.count;
  log.last.push_back(fmt::format("{} {}", kind, path));
  if (log.last.size() > 64) log.last.pop_front();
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
  if (auto it = S().texts.find(path); it != S().texts.end()) return it->second;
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
  std::erase_if(s.sprites, [](const auto& kv) { return kv.second.sprite && kv.second.sprite.use_count() == 1; });
  std::erase_if(s.fonts, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
  std::erase_if(s.materials, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
}

void Resources::Release(std::string_view spritePath) {
  const std::string prefix = std::string(spritePath) + "@";
  std::erase_if(S().sprites, [&](const auto& kv) {
    return kv.first.starts_with(prefix) && kv.second.sprite && kv.second.sprite.use_count() == 1;
  });
}

void Resources::ResetState() {
  State& s = S();
  s.worker.reset();  // its threads first: they may still be reading files
  s = State{};
}

std::shared_ptr<const Material> Material::Grey() {
  static const auto grey = std::make_shared<const Material>(Material{"grey", BlendMode::Normal, true, Color::White()});
  return grey;
}

std::shared_ptr<const Material> Material::Additive() {
  static const auto add = std::make_shared<const Material>(Material{"additive", BlendMode::Additive, false, Color::White()});
  return add;
}

}  // namespace Engine
