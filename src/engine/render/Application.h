#pragma once
// The windowed loop: one window (540 x 960 unless told, resizable), fixed logic steps as
// real time asks for them (capped catch-up, long stalls dropped), one drawing per loop when
// something changed, then sleep until the next step is due or an event arrives — a screen
// with nothing moving costs next to no CPU. SDL events feed Input and Screen; closing the
// window or World::RequestQuit ends the loop.
//
// Away: while the window is minimised or hidden, has lost the focus, or the app is in the
// background, the world gets OnApplicationPause(true) once and no logic step runs (game time
// stands still; the time away is not made up), every held touch is cancelled and every button
// let go; coming back gives OnApplicationPause(false). F11 switches full screen on and off.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowBackend.h"
#include "engine/time/FixedStepClock.h"

union SDL_Event;

namespace Engine {

// Where a desktop window stands: its top-left corner and size in the desktop's pixels while
// windowed, and whether it fills its display.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

// The smallest window the game is laid out for.
constexpr int MinWindowWidth = 270;
constexpr int MinWindowHeight = 480;

// A remembered place made to fit the displays there are now: on the display that shows most
// of it (the first one when none shows any, say a screen since unplugged), no larger than that
// display and no smaller than the minimum, moved inside it. Without displays only the size is
// checked.
WindowPlace FitWindowPlace(WindowPlace place, std::span<const PixelRect> displays);

struct ApplicationOptions {
  std::string title = "Slidestack";
  // The window's icon, a resource path (SVG or PNG); empty: the system's default. The
  // desktop's menu entry has its own copy, so this is for task bars that read the window's.
  std::string icon;
  int width = 540;
  int height = 960;
  // Opens the window here instead (position and size, fitted to the displays; full screen on
  // the display under it).
  std::optional<WindowPlace> place;
  bool resizable = true;
  // Stop after this many seconds of real time (0: run until quit). For smoke runs and
  // measurements.
  double runSeconds = 0.0;
  // Dots per inch when the display does not say; 0 leaves it unknown, so code that has its
  // own rule for an unknown density (the touch thresholds) applies it.
  float fallbackDpi = 0.0f;
  // A text file with one line per frame: when it began, the main thread's time in it, its
  // logic steps and the pixels it put on the screen (empty: none is written).
  std::string frameStatsPath;
  // Called with the new size whenever the window's drawable size changes (and once at
  // open), before the next frame.
  std::function<void(int width, int height)> onResize;
};

class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Starts SDL video and opens the window; false (logged) when there is no display.
  bool Open();
  // A message box of the desktop, before or without a window (why the game cannot start).
  // Waits for the player's OK; false when no box can be shown (no display, a dummy driver).
  static bool ShowMessage(const std::string& title, const std::string& text);
  // Runs the world until quit; answers the process exit code (0).
  int Run(World& world);
  void RequestQuit() { _quit = true; }
  // The next drawn frame is also saved as PNG.
  void RequestScreenshot(std::string path);

  // Full screen on the window's display (the desktop's own mode), or back to the window.
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // The place to open at next time: the window's last windowed position and size (kept while
  // it is full screen or minimised) and whether it is full screen.
  WindowPlace Place() const { return _place; }
  // The area of each display a window may use (the desktop's pixels); empty without video.
  static std::vector<PixelRect> Displays();
  // Minimised, hidden, unfocused or in the background: no logic steps run.
  bool Away() const { return _away != 0; }

  WindowBackend* Window() { return _window.get(); }
  SceneRenderer& Renderer() { return _renderer; }
  std::int64_t FramesDrawn() const { return _framesDrawn; }
  std::int64_t StepsRun() const { return _stepsRun; }
  // Sys::SecondsSinceProcessStart() when the first frame was shown; negative before.
  double FirstFrameShownAt() const { return _firstFrameShownAt; }

 private:
  // Why the window is away, one bit each.
  enum AwayReason : unsigned { Minimized = 1, Unfocused = 2, Background = 4 };

  void HandleEvent(const SDL_Event& event, World& world);
  void SetAway(AwayReason reason, bool away, World& world);
  void SetIcon();
  void UpdateScreen();
  void NotePlace();
  // Draws the frame when something changed (the whole of it with whole); true when shown.
  bool Draw(World& world, bool whole);

  ApplicationOptions _options;
  std::unique_ptr<WindowBackend> _window;
  SceneRenderer _renderer;
  std::string _screenshot;
  bool _sdlStarted = false;
  bool _quit = false;
  bool _dirty = true;
  bool _minimized = false;
  unsigned _away = 0;
  bool _resumed = false;
  WindowPlace _place;
  bool _sizeAnnounced = false;
  int _framesSinceBuild = 0;
  int _stillSteps = 0;  // logic steps in a row that changed nothing drawn
  std::int64_t _framesDrawn = 0;
  std::int64_t _stepsRun = 0;
  double _firstFrameShownAt = -1.0;
};

}  // namespace Engine
