#pragma once
// The real game, headless: the game scene on a virtual clock (a minute of play takes
// milliseconds, the same every run), its own settings store, a seeded generator, a fixed
// calendar date and a chosen layout variant. Drags go in as injected touches, through the
// same input path as a finger. The lab, the screenshots, the benchmarks and the end-to-end
// tests all run the game through this class.
//
// One exists at a time (it owns the world and resets the game's static classes).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/sys/Clock.h"
#include "util/Texts.h"

namespace UI {
class GamePlayDialog;
}

namespace App {

struct HeadlessGameOptions {
  std::string variant = "3";
  std::uint32_t seed = 1;
  // Render into memory (screenshots); off, frames are logic only (fastest).
  bool draws = false;
  // The first-play guide counts as done.
  bool guideDone = true;
  // The screen in pixels (the canvas letterboxes; pictures are made for its density).
  int width = 1080;
  int height = 1920;
  // Everything the game screen, its dialogs and effects load (pictures, sounds, descriptions)
  // is made before the scene loads, as the window does during its splash; off, each is loaded
  // when first used (faster for a single short run).
  bool prepareAssets = false;
  // The store file; empty: a fresh temporary store, removed with the game.
  std::filesystem::path store;
  // The calendar clock stands still at this time (login days, dates in records).
  std::int64_t wallClockMs = 1766448000000;  // 2025-12-23 00:00 UTC
  // As `--lang`: this language, remembered in the store; unset, the one stored, else the
  // system language.
  std::optional<Other::Language> language;
  // The system language the game sees ("ChineseSimplified", "English", ...); empty: the
  // machine's own.
  std::string systemLanguage;
};

class HeadlessGame {
 public:
  // Opens the store and makes it current, with every static class at first use. Nothing of
  // the scene exists yet: write saved state (a board, scores) before Start.
  explicit HeadlessGame(HeadlessGameOptions options = {});
  // Closes the game as the window does (a turn in flight runs on to its save point, the quit
  // notification, the store committed), then puts the static classes back to first use.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Loads the game scene and steps until input first opens (or the round ends). False when it
  // never does within maxSeconds of game time.
  bool Start(double maxSeconds = 60.0);
  // Only loads the scene (its set-up has run, no frame yet): a caller may adjust constants
  // before the start-up sequence runs on the first frame.
  void Load();
  // The layout variant the scene loads with; only before Load.
  void SetVariant(const std::string& variant);
  bool Started() const { return _loaded; }

  // ---- the clock ----
  void Step(int frames = 1);
  void RunFor(double seconds);
  // Input open: the game screen started, UserCanMove, no drag running.
  static bool InputOpen();
  // The round left the turn cycle (the board overflowed).
  static bool RoundOver();
  // Steps until input is open or the round is over; false on time-out.
  bool StepUntilInputOpen(double maxSeconds = 60.0);
  double GameSeconds() const;

  // ---- fingers ----
  // Centre of a board cell (posIndex = row * 8 + column) in screen pixels (origin bottom-left).
  static std::optional<Engine::Vec2> CellScreenPoint(int posIndex);
  // Presses the block's leftmost cell, slides `columns` cells sideways over a few frames and
  // lifts, one frame per phase. False when the cell is not on the screen.
  // A tip over the board (IceTip) waits for a tap; like a player, the drag first taps it
  // away (that tap only closes it).
  bool Drag(int posIndex, int columns, int fingerId = 0);
  // Taps the screen at a point (down in one frame, up in the next, one more frame after).
  void Tap(Engine::Vec2 at, int fingerId = 0);
  // Taps until no tip is open; the number of taps it took.
  int DismissTips(int fingerId = 0);
  // A drag, then steps until input reopens. Answers whether the game took the drag as a turn
  // (the round's move count rose, however short the turn) and the turn ended within maxSeconds.
  bool PlayMove(int posIndex, int columns, double maxSeconds = 60.0);
  // The round's drags so far (GameStatus.SlideNumber; 0 before the round's record exists).
  static int MovesMade();

  // ---- reading ----
  static UI::GamePlayDialog* Game();
  Engine::World& World() { return *_world; }
  Engine::HeadlessRunner& Runner() { return *_runner; }
  const HeadlessGameOptions& Options() const { return _options; }
  const std::filesystem::path& StorePath() const { return _storePath; }
  // Draws the frame and writes it as PNG (needs draws on).
  bool SaveScreenshot(const std::string& path);

 private:
  HeadlessGameOptions _options;
  std::filesystem::path _storePath;
  std::filesystem::path _tempDir;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<Engine::HeadlessRunner> _runner;
  bool _loaded = false;
  std::optional<std::string> _machineLanguage;  // put back when the game closes
};

}  // namespace App
