#include "engine/render/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/sys/Clock.h"

namespace Engine {
namespace {

// One line per frame of the loop, for checking frame times from outside.
class FrameStats {
 public:
  explicit FrameStats(const std::string& path) {
    if (path.empty()) return;
    _file = std::fopen(path.c_str(), "w");
    if (_file == nullptr) {
      Log::Error("frame stats: cannot write {}", path);
      return;
    }
    std::fputs("# frame start_s main_ms cpu_ms steps shown_px\n", _file);
  }
  ~FrameStats() {
    if (_file != nullptr) std::fclose(_file);
  }
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;
  // The main thread's CPU time so far, in milliseconds (wall time on a shared machine also
  // counts the time other processes had the core).
  static double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }
  void Add(double start, std::chrono::steady_clock::duration mainThread, double cpuMs, int steps,
           std::int64_t shown) {
    if (_file == nullptr) return;
    const double ms = std::chrono::duration<double, std::milli>(mainThread).count();
    std::fprintf(_file, "%lld %.4f %.3f %.3f %d %lld\n", static_cast<long long>(_frames++), start, ms, cpuMs, steps,
                 static_cast<long long>(shown));
  }

 private:
  std::FILE* _file = nullptr;
  std::int64_t _frames = 0;
};

}  // namespace

Application::Application(ApplicationOptions options) : _options(std::move(options)) {}

Application::~Application() {
  _window.reset();
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Application::ShowMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}

bool Application::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("window: SDL video failed to start: {}", SDL_GetError());
    return false;
  }
  _sdlStarted = true;
  int w = std::clamp(_options.width, 64, 8192), h = std::clamp(_options.height, 64, 8192);
  _window = std::make_unique<WindowBackend>(_options.title, w, h, _options.resizable);
  if (!_window->Ok()) {
    _window.reset();
    return false;
  }
  SetIcon();
  UpdateScreen();
  int display = SDL_GetWindowDisplayIndex(_window->Window());
  Screen::DetectDpi(display < 0 ? 0 : display);
  if (!(Screen::Dpi() > 0.0f) && _options.fallbackDpi > 0.0f) Screen::SetDpi(_options.fallbackDpi);
  return true;
}

void Application::SetIcon() {
  if (_options.icon.empty()) return;
  const auto file = Resources::FindFile(_options.icon, {".svg", ".png"});
  if (!file) return;  // FindFile said why
  constexpr int Size = 128;
  SDL_RWops* in = SDL_RWFromFile(file->c_str(), "rb");
  SDL_Surface* icon = nullptr;
  if (in != nullptr) icon = file->ends_with(".svg") ? IMG_LoadSizedSVG_RW(in, Size, Size) : IMG_Load_RW(in, 0);
  if (in != nullptr) SDL_RWclose(in);
  if (icon == nullptr) {
    Log::Warn("window: icon {} not readable: {}", *file, SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(_window->Window(), icon);
  SDL_FreeSurface(icon);
}

void Application::UpdateScreen() {
  if (!_window) return;
  int w = _window->Width(), h = _window->Height();
  if (w < 1 || h < 1) return;  // minimised
  const bool changed = w != Screen::Width() || h != Screen::Height();
  Screen::SetSize(w, h);
  // A desktop window has no notch or system bar.
  Screen::SetSafeArea(ScreenRect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
  _dirty = true;
  if ((changed || !_sizeAnnounced) && _options.onResize) _options.onResize(w, h);
  _sizeAnnounced = true;
}

void Application::RequestScreenshot(std::string path) {
  _screenshot = std::move(path);
  _dirty = true;
}

void Application::HandleEvent(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT:
      _quit = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreen();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          _minimized = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          _minimized = false;
          _dirty = true;
          break;
        default:
          break;
      }
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      if (!_background) world.SendApplicationPause(true);
      _background = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (_background) world.SendApplicationPause(false);
      _background = false;
      _resumed = true;
      _dirty = true;
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The GPU lost its textures (a phone coming back, a driver reset): upload again.
      _window->ForgetTextures();
      _dirty = true;
      return;
    default:
      Input::HandleEvent(event);
      return;
  }
}

int Application::Run(World& world) {
  if (!_window) {
    Log::Error("Application::Run without an open window");
    return 1;
  }
  const HookId inputHook = Input::AttachTo(world);
  FixedStepClock clock(Time::DefaultStep);
  const double started = Sys::RealtimeSinceStartup();
  clock.Reset(started);
  FrameStats stats(_options.frameStatsPath);
  while (!_quit && !world.QuitRequested()) {
    const auto frameBegan = std::chrono::steady_clock::now();
    const double cpuBegan = FrameStats::ThreadCpuMs();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event, world);
    const double now = Sys::RealtimeSinceStartup();
    if (_options.runSeconds > 0.0 && now - started >= _options.runSeconds) break;

    if (_background) {
      // A phone app in the background neither steps nor draws; it waits for the way back.
      SDL_WaitEventTimeout(nullptr, 250);
      continue;
    }
    if (_resumed) {
      clock.Reset(now);  // the time away is not made up in logic steps
      _resumed = false;
    }
    const int steps = clock.Advance(now);
    for (int i = 0; i < steps && !world.QuitRequested(); ++i) world.Step(clock.Step());
    _stepsRun += steps;

    std::int64_t shown = 0;
    // A frame in which nothing that draws changed is not even built; now and then it is
    // anyway, so a change that was never marked shows a quarter of a second late, not never.
    const bool marked = _dirty || _renderer.NeedsBuild();
    const bool changed = marked || ++_framesSinceBuild >= 15;
    _stillSteps = marked ? 0 : _stillSteps + steps;
    if ((steps > 0 || _dirty) && !_minimized && changed) {
      _framesSinceBuild = 0;
      // An unchanged frame is not drawn again (the window keeps showing it), a changed one
      // only where it changed when the window keeps its pixels.
      if (_renderer.Render(world, *_window, _dirty)) {
        if (!_screenshot.empty()) {
          SaveScreenshot(*_window, _screenshot);
          _screenshot.clear();
        }
        _window->EndFrame();
        ++_framesDrawn;
        shown = _window->PixelsShown();
        if (_firstFrameShownAt < 0.0) _firstFrameShownAt = Sys::SecondsSinceProcessStart();
      }
      _dirty = false;
    }
    stats.Add(now - started, std::chrono::steady_clock::now() - frameBegan, FrameStats::ThreadCpuMs() - cpuBegan,
              steps, shown);

    // Sleep until the next frame is due at the target rate, waking early for input. A screen
    // that has held still for half a second wakes for every fourth step only and runs the
    // four together (the same logic; a touch still wakes it at once): fewer wake-ups are
    // most of what an idle window costs.
    const bool holdingStill = _stillSteps >= 30;
    const double frame = (holdingStill ? 4.0 : 1.0) / std::max(1, Time::TargetFrameRate());
    double wait = std::max(clock.TimeToNextStep(Sys::RealtimeSinceStartup()), 0.0);
    wait = std::max(wait, frame - (Sys::RealtimeSinceStartup() - now));
    const int ms = static_cast<int>(std::ceil(wait * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
  }
  world.RemoveFrameHook(inputHook);
  if (world.QuitRequested() || _quit) world.SendApplicationQuit();
  return 0;
}

}  // namespace Engine
