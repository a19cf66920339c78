#pragma once
// Resources by path without extension, relative to the asset folder ("Images3/Eff/star",
// "fonts/Comfortaa-Bold"). The folder is found from the program's location
// (engine/sys/AssetDir.h: installed share/slidestack, else assets/ beside the program) and
// can be set at run time.
// Loaded things are cached and handed out as shared handles. A missing or broken resource
// is one log line (once per path) and an absent result, never a crash.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/res/Font.h"
#include "engine/res/Material.h"

namespace Engine {

class Resources {
 public:
  static void SetRoot(std::string directory);
  static const std::string& Root();

  // The full file name of the first "<root>/<path><ext>" that exists, extensions tried in
  // order (each with its dot: ".png"). Absent when none exists or the path is unsafe
  // (absolute, "..", empty); logged once per path.
  static std::optional<std::string> FindFile(std::string_view path, std::span<const std::string_view> extensions);
  static std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions);

  // A sprite from "<path>.png" or "<path>.svg", `width` x `height` units (0 and 0: the
  // picture's own size; one of them 0 keeps the aspect ratio), its pixels made for the pixel
  // density: SVG rasterised at units × density, PNG scaled to it. One being prepared in the
  // background is waited for rather than made twice.
  static SpritePtr LoadSprite(std::string_view path, int width = 0, int height = 0);
  // Textures and sprites are the same thing here.
  static SpritePtr LoadTexture(std::string_view path, int width = 0, int height = 0) {
    return LoadSprite(path, width, height);
  }
  // A face from "<path>.ttf" or "<path>.otf".
  static FontPtr LoadFont(std::string_view path);
  // The text of "<path>.json", "<path>.txt" or "<path>.bytes".
  static std::optional<std::string> LoadText(std::string_view path);
  // A material from "<path>.mat" (JSON); bad members keep their defaults, logged once.
  static MaterialPtr LoadMaterial(std::string_view path);

  // The face every text starts with, and the one that supplies glyphs it lacks (Chinese).
  static FontPtr DefaultFont();
  static FontPtr FallbackFont();
  static constexpr std::string_view DefaultFontPath = "fonts/Comfortaa-Bold";
  static constexpr std::string_view FallbackFontPath = "fonts/WenQuanYiMicroHei-Subset";

  // Drops cached things nobody else holds.
  static void UnloadUnused();
  // Drops the cached pictures of one path (at any size) that nobody else holds.
  static void Release(std::string_view spritePath);

  // ---- pixel density ----
  // Screen pixels per unit that pictures are made for (1 until set), so a picture drawn at
  // its own size is copied, not scaled, and holds no more pixels than the screen shows. A
  // new density makes every cached picture again in the background; until one is ready its
  // old pixels are drawn scaled. Non-positive or absurd values are refused (logged).
  static void SetPixelDensity(float pixelsPerUnit);
  static float PixelDensity();

  // ---- preparing ahead (off the main thread) ----
  // The sprites (each at its own size) are read and decoded by worker threads; call
  // FinishPreparedWork to put them in the cache.
  static void PrepareSprites(std::span<const std::string> paths);
  // Between frames, on the main thread: finished pictures into the cache, new pixels into
  // sprites already handed out. The loops call it once per frame. Answers whether any
  // sprite already on screen got new pixels.
  static bool FinishPreparedWork();
  // Whether pictures are still being made.
  static bool Preparing();
  // Waits until everything asked for is made and in place (a start that has nothing to
  // show meanwhile).
  static void WaitForPreparedWork();
  // Waits for the picture threads and stops them, keeping every cache (the next request starts
  // them again): a process about to fork() must hold no thread its child would be missing.
  static void StopWorkers();
  // Texts (JSON descriptions) read now, so a later LoadText does not touch the disk.
  static void PrepareTexts(std::span<const std::string> paths);

  // ---- what the main thread loaded ----
  // File reads and decodes done on the main thread (a frame waits for them), counted from
  // the start of the state; and the last 64 of them as "kind path", oldest first. Other
  // loaders (audio clips) note theirs here too.
  static std::int64_t MainThreadLoads();
  static std::vector<std::string> MainThreadLoadLog();
  static void NoteMainThreadLoad(std::string_view kind, std::string_view path);
  // Back to first use: default root, empty caches, missing paths forgotten.
  static void ResetState();

  // One log line per (kind, path) for the life of the state.
  static void ReportOnce(std::string_view kind, std::string_view path, std::string_view what);
};

}  // namespace Engine
