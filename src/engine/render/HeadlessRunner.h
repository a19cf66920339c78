#pragma once
// Runs a world without a window: fixed logic steps as fast as the machine goes, with the
// real-time clock driven by hand alongside (so a minute of game is milliseconds and the
// same every run), and frames drawn only when asked for, into memory (or not at all).
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sys/Clock.h"

namespace Engine {

class HeadlessRunner {
 public:
  // draws false: nothing is ever drawn (logic only, fastest). Sets Screen's size. Installs
  // its own hand-driven real-time clock while it lives, so no other ManualRealtime may be
  // alive at the same time...
  explicit HeadlessRunner(World& world, int width = 1080, int height = 1920, bool draws = true);
  // ...or drives one that the caller already has (a test fixture's), which must outlive it.
  HeadlessRunner(World& world, Sys::ManualRealtime& clock, int width = 1080, int height = 1920, bool draws = true);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Logic frames of dt each (input published at the start of each).
  void Step(int frames = 1, double dt = Time::DefaultStep);
  void RunFor(double seconds, double dt = Time::DefaultStep);

  // Draws the world as it is now, redrawing only what changed since the last frame (the
  // pixels are the same as a whole redraw's); false when this runner does not draw.
  bool Render();
  // The same, the whole frame drawn anew.
  bool RenderWhole();
  // Draws and saves the frame as PNG.
  bool SaveScreenshot(const std::string& path);

  RenderBackend& Backend() { return *_backend; }
  SceneRenderer& Renderer() { return _renderer; }
  Sys::ManualRealtime& Clock() { return *_clock; }

 private:
  void Start(int width, int height, bool draws);

  World& _world;
  std::unique_ptr<Sys::ManualRealtime> _ownClock;
  Sys::ManualRealtime* _clock = nullptr;
  std::unique_ptr<RenderBackend> _backend;
  SceneRenderer _renderer;
  HookId _inputHook = 0;
};

}  // namespace Engine
