#pragma once
// `slidestack` (play): the game in a window, 540 x 960 unless told, resizable, letterboxed;
// a mouse drag acts as a finger; F11 full screen. The round lives in the settings store and
// resumes at the next start, and so does the window's place and size. Minimised or out of
// focus, the game stands still and its music pauses.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct PlayOptions {
  std::string store;  // the store file; empty: the user's data directory
  bool fresh = false; // a temporary store, removed at exit
  std::string variant = "3";
  std::optional<std::uint32_t> seed;
  int width = 540;
  int height = 960;
  // width or height was asked for: the window opens centred at that size instead of where it
  // stood last time (the place is still remembered at exit).
  bool sizeGiven = false;
  // Measurements: quit at the first frame in which a drag is possible, after printing the
  // seconds from the process's start to the first frame shown and to that frame.
  bool quitWhenReady = false;
  // With quitWhenReady: that frame of the window is also written as PNG (a look at the
  // window's letterboxing from a script).
  std::string readyScreenshot;
  // Designer overrides, NAME=VALUE (Models::ConstantSettings): applied after the layout
  // variant's own settings, over the member "designer" of assets/platform/desktop.json.
  std::vector<std::string> constants;
  // The menu also shows its debug buttons (delete all data, score 100000), for testing a build.
  bool debugMenu = false;
  // Measurements: once the game takes drags, the screen's ambient motion (shooting stars,
  // moon, mascot, light sweep) is taken away, so nothing moves.
  bool still = false;
  // One line per frame (its start, main-thread milliseconds, logic steps, pixels shown).
  std::string frameStats;
  // "zh" or "en": the game's language from now on (remembered); empty: the one the player
  // chose before, else the system language.
  std::string lang;
};

// The line printed when there is no display to open a window on (exit code Exit::NoDisplay).
extern const char* const NoDisplayMessage;

// Whether a window can be opened at all: a display, or a video driver the caller chose.
bool HasDisplay();

// Exit code (ExitCodes.h): Ok after a normal quit, NoDisplay without a display or when the window
// cannot be opened, Usage for an unknown variant or a constant that is not NAME=VALUE of a
// constant of the game.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
