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

WindowPlace FitWindowPlace(WindowPlace place, std::span<const PixelRect> displays) {
  place.width = std::max(place.width, MinWindowWidth);
  place.height = std::max(place.height, MinWindowHeight);
  if (displays.empty()) return place;
  const PixelRect rect{place.x, place.y, place.width, place.height};
  const PixelRect* best = &displays.front();
  std::int64_t bestArea = 0;
  for (const PixelRect& d : displays) {
    const std::int64_t area = Intersection(rect, d).Area();
    if (area > bestArea) {
      bestArea = area;
      best = &d;
    }
  }
  const PixelRect& d = *best;
  place.width = std::min(place.width, d.w);
  place.height = std::min(place.height, d.h);
  place.x = std::clamp(place.x, d.x, d.x + d.w - place.width);
  place.y = std::clamp(place.y, d.y, d.y + d.h - place.height);
  return place;
}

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
  // What an earlier window left queued (its hiding as it closed) is not news of this one,
  // whose id SDL may hand out again.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  std::optional<WindowPlace> place = _options.place;
  if (place) place = FitWindowPlace(*place, Displays());
  int w = std::clamp(place ? place->width : _options.width, 64, 8192);
  int h = std::clamp(place ? place->height : _options.height, 64, 8192);
  std::optional<std::pair<int, int>> at;
  if (place) at = std::make_pair(place->x, place->y);
  _window = std::make_unique<WindowBackend>(_options.title, w, h, _options.resizable, at);
  if (!_window->Ok()) {
    _window.reset();
    return false;
  }
  SetIcon();
  NotePlace();
  if (place && place->fullscreen) ToggleFullscreen();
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

void Application::NotePlace() {
  // Only a window as the player placed it is worth coming back to.
  SDL_Window* window = _window ? _window->Window() : nullptr;
  if (window == nullptr) return;
  const Uint32 flags = SDL_GetWindowFlags(window);
  _place.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
  SDL_GetWindowPosition(window, &_place.x, &_place.y);
  SDL_GetWindowSize(window, &_place.width, &_place.height);
}

void Application::ToggleFullscreen() {
  SDL_Window* window = _window ? _window->Window() : nullptr;
  if (window == nullptr) return;
  NotePlace();
  const bool full = !IsFullscreen();
  if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("window: cannot {} full screen ({})", full ? "go" : "leave", SDL_GetError());
    return;
  }
  _place.fullscreen = full;
  if (!full) {
    // Back where it stood (not every video driver remembers the window's size by itself).
    SDL_SetWindowSize(window, _place.width, _place.height);
    SDL_SetWindowPosition(window, _place.x, _place.y);
  }
  UpdateScreen();
}

bool Application::IsFullscreen() const {
  SDL_Window* window = _window ? _window->Window() : nullptr;
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::vector<PixelRect> Application::Displays() {
  std::vector<PixelRect> out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

void Application::SetAway(AwayReason reason, bool away, World& world) {
  const unsigned before = _away;
  _away = away ? (_away | reason) : (_away & ~static_cast<unsigned>(reason));
  if ((before == 0) == (_away == 0)) return;
  if (_away != 0) {
    // A finger or button held now may be let go where this window never hears of it.
    Input::ReleaseAll();
    world.SendApplicationPause(true);
  } else {
    world.SendApplicationPause(false);
    _resumed = true;
    _dirty = true;
  }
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
      if (event.window.windowID != _window->WindowId()) return;  // only this window's
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreen();
          NotePlace();
          break;
        case SDL_WINDOWEVENT_MOVED:
          NotePlace();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          _minimized = true;
          SetAway(Minimized, true, world);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          _minimized = false;
          _dirty = true;
          SetAway(Minimized, false, world);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          _dirty = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetAway(Unfocused, true, world);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetAway(Unfocused, false, world);
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) ToggleFullscreen();
        return;
      }
      Input::HandleEvent(event);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetAway(Background, true, world);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetAway(Background, false, world);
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

bool Application::Draw(World& world, bool whole) {
  // An unchanged frame is not drawn again (the window keeps showing it), a changed one only
  // where it changed when the window keeps its pixels.
  const bool drawn = _renderer.Render(world, *_window, whole);
  if (drawn) {
    if (!_screenshot.empty()) {
      SaveScreenshot(*_window, _screenshot);
      _screenshot.clear();
    }
    _window->EndFrame();
    ++_framesDrawn;
    if (_firstFrameShownAt < 0.0) _firstFrameShownAt = Sys::SecondsSinceProcessStart();
  }
  _dirty = false;
  return drawn;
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

    if (_away != 0) {
      // Away, the game stands still and waits for the way back; a window still in sight is
      // drawn again when the desktop asks (uncovered, resized).
      if (_dirty && !_minimized && (_away & Background) == 0) Draw(world, true);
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
      if (Draw(world, _dirty)) shown = _window->PixelsShown();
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
