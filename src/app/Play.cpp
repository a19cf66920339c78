/*
 * Runs the game in a window, from parsed options to an exit code. RunPlay first settles what can
 * refuse the start: constants, display, variant, language, then the store. After that it opens the
 * window, builds the World, adds the frame hooks and hands control to the application's loop. The
 * current settings store is shared by the whole process: it is opened before the language is
 * chosen and released after the world is gone. HasDisplay only looks at the environment, so
 * opening the window can still fail and ends with the same message and code.
 */
#include "app/Play.h"

#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "app/GameAssets.h"
#include "app/GameLayout.h"
#include "app/GameBoot.h"
#include "app/GameScene.h"
#include "app/HeadlessGame.h"
#include "app/StopSignals.h"
#include "app/WindowPlaceStore.h"
#include "board/ConstantSettings.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Services.h"
#include "engine/res/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/sys/Clock.h"
#include "platform/desktop/DesktopAppInfo.h"
#include "game/Language.h"
#include "util/Texts.h"
#include "util/Tools.h"

namespace App {

const char* const NoDisplayMessage =
    "slidestack: no display to open a window on; to play anyway run it under a virtual X server, "
    "e.g. `xvfb-run -a ./play` or `xvfb-run -a slidestack` (or set DISPLAY)";

// A variable that is set but empty counts as unset: DISPLAY="" alone answers false, while
// SDL_VIDEODRIVER=dummy answers true with no display at all.
bool HasDisplay() {
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;  // the caller chose a driver (dummy, offscreen, x11, ...)
  const char* x = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  // Designer overrides: the desktop config's, then the command line's over them.
  nlohmann::json designer = nlohmann::json::parse(MyApp::Desktop::DesktopAppInfo::Load().designer, nullptr, false);
  // Text that does not parse gives a discarded value, not an exception; that and any non-object
  // become an empty set, so a bad config does not stop the game. A bad --constant does.
  if (!designer.is_object()) designer = nlohmann::json::object();
  for (const std::string& assignment : options.constants) {
    std::string name, error;
    nlohmann::json value;
    if (!Models::ConstantSettings::ParseAssignment(assignment, name, value, error)) {
      err << "slidestack: --constant " << error << "\n";
      return Exit::Usage;
    }
    // Replaces an entry of the same name, so the command line beats the config and the last of two
    // equal names wins.
    designer[name] = value;
  }
  // This and the checks up to the store return before anything is opened, so they have nothing to
  // release.
  if (!HasDisplay()) {
    err << NoDisplayMessage << "\n";
    return Exit::NoDisplay;
  }
  if (!IsLayoutVariant(options.variant)) {
    err << "slidestack: --variant takes 1, 2 or 3\n";
    return Exit::Usage;
  }
  std::optional<Other::Language> language;
  if (!options.lang.empty()) {
    language = Other::Texts::Parse(options.lang);
    if (!language) {
      err << "slidestack: --lang takes zh or en\n";
      return Exit::Usage;
    }
  }

  // Stays empty unless a fresh store gets its own directory, which is how the clean-up below knows
  // whether to delete one.
  std::filesystem::path tempDir;
  if (options.fresh) {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "slidestack-fresh-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the writable string. If it
    // fails, the fresh store lives in memory.
    if (mkdtemp(tmpl.data()) != nullptr) tempDir = tmpl;
    if (!tempDir.empty()) Engine::SettingsStore::OpenCurrent(tempDir / "settings.db");
    else Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
  } else if (!options.store.empty()) {
    Engine::SettingsStore::OpenCurrent(options.store);
  } else {
    Engine::SettingsStore::OpenCurrent();
  }
  // The player's language, for the message below as for the game.
  UI::Language::SetCommandLine(language);
  UI::Language::ChooseAtStart();
  // One game per store: a second copy says so and leaves, before any window opens.
  if (Engine::SettingsStore::Current().CurrentProblem() == Engine::SettingsStore::Problem::InUse) {
    err << "slidestack: " << Engine::SettingsStore::Current().Path().string()
        << " is in use by another copy of the game; close it first\n";
    Engine::Application::ShowMessage("Slidestack", Other::Texts::Get("save.inUseAtStart"));
    Engine::SettingsStore::SetCurrent(nullptr);
    return Exit::Failed;
  }

  Engine::ApplicationOptions appOptions;
  appOptions.width = options.width;
  appOptions.height = options.height;
  // A size given on the command line wins over the remembered window place.
  if (!options.sizeGiven) appOptions.place = LoadWindowPlace();
  appOptions.icon = "Images3/App/icon";
  appOptions.frameStatsPath = options.frameStats;
  // Pictures are made for the window's density, again after each resize.
  appOptions.onResize = [](int width, int height) {
    Engine::Resources::SetPixelDensity(GameLayout::PixelDensity(width, height));
  };
  Engine::Application app(appOptions);
  // The variables HasDisplay looks at may name a display that cannot be opened; this is the real
  // test.
  if (!app.Open()) {
    err << NoDisplayMessage << "\n";
    Engine::SettingsStore::SetCurrent(nullptr);
    std::error_code ec;
    if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ec);
    return Exit::NoDisplay;
  }

  if (options.seed) Other::Tools::Seed(*options.seed);

  int code = 0;
  {
    // The enclosing braces end the world's life before the store is released below, so the closing
    // game can still save into it.
    Engine::World world;
    Engine::InstallDefaultServices(world);
    // Ctrl-C or a terminate signal ends the game like closing its window.
    StopSignals stopSignals;
    world.AddFrameHook(Engine::FramePhase::Input, [&world] {
      // Polled once per frame, so a caught signal takes effect at the next Input phase.
      if (StopSignals::Caught()) world.RequestQuit();
    });
    if (options.quitWhenReady) {
      world.AddFrameHook(Engine::FramePhase::Render, [&world, &out, &app, &options] {
        // The quit test keeps the report to a single time, and leaves it out if the game is
        // already closing before input opens.
        if (!HeadlessGame::InputOpen() || world.QuitRequested()) return;
        const double took = Engine::Sys::SecondsSinceProcessStart();
        out << "first frame after " << app.FirstFrameShownAt() << " s\n";
        out << "interactive after " << took << " s\n";
        out.flush();
        // The loop still draws this frame before it stops.
        if (!options.readyScreenshot.empty()) app.RequestScreenshot(options.readyScreenshot);
        world.RequestQuit();
      });
    }
    if (options.still) {
      // Once input opens, the screen's ambient motion goes, so nothing moves: what the window
      // loop itself costs on a still screen.
      world.AddFrameHook(Engine::FramePhase::Update, [&world, done = false]() mutable {
        // The flag lives inside the hook itself, so the objects are removed once, on the first
        // frame with open input; names that are not found are skipped.
        if (done || !HeadlessGame::InputOpen()) return;
        done = true;
        for (const char* name : {"meteorGroup", "moonGroup", "man", "topMask"}) {
          if (Engine::GameObject* go = world.Find(name)) Engine::Destroy(go);
        }
      });
    }
    // Set before the first scene loads, so the overrides are in place for whatever it starts.
    Models::ConstantSettings::SetDesignerOverrides(designer);
    GameScene::SetDebugMenu(options.debugMenu);
    // Everything the game screen loads is made while the splash shows.
    PrepareGameAssets();
    LoadSplashScene(options.variant);
    code = app.Run(world);
    SaveWindowPlace(app.Place());
    // Needs the world still alive, so it stays inside the block, after the loop has returned.
    CloseGame(world, true);
  }
  Engine::SettingsStore::SetCurrent(nullptr);
  if (!tempDir.empty()) {
    std::error_code ec;
    // Comes after the store is released, as its file lies in this directory. With the error code
    // passed in, a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(tempDir, ec);
  }
  return code;
}

}  // namespace App
