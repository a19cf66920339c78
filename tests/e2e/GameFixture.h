#pragma once
// The one fixture of every end-to-end test: it starts the real game headless through
// App::HeadlessGame (as the lab, the simulator and the screenshots do), so every static class
// is put back to first use by the program's own list (App::ResetGameStatics) before and after
// each test. A temporary store that outlives a restart, a fixed seed, a chosen layout variant,
// the virtual clock. Helpers drag a block by its cell with injected touches, step until input
// reopens, and read the board, the views and the round statistics.
//
//   SaveBoard({{2, 1, 0, 0, 0, 0}, ...});   // optional: the round restores this board
//   QueueRows({{{4, 2, 0, 0, 0, 0}, ...}}); // optional: the next rows to rise
//   Start("3");
//   PlayDrag(0, 1);                         // the block at cell 0, one column right
//   EXPECT_EQ(Picture(), "...");
//
// or, for a turn on a known board with a known ready queue:
//
//   StartWith(board, readyRows, score);
//   const double seconds = PlayDragTimed(12, 3);
//
// Writing to the store or the constants before the start needs the game open first (Open(),
// or SaveBoard / QueueRows, which open it): opening puts every static class back to first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"
#include "platform/common/ISdkProxyClient.h"

namespace E2E {

// [length, colour, pos, special, ice, prop]
using BlockRecords = std::vector<Models::BlockRecord>;

// A board of empty records with these blocks at their cells.
Models::BoardData BoardOf(const BlockRecords& records);

// ---- boards and rows many tests share ----
// Row 0 lacks its last cell; the single block in row 1 (posIndex 12) slides 3 right over the
// gap and falls in: one row clears, 8 points.
extern const BlockRecords OneRowBoard;
// Rows from the bottom, each a block of four and one of three with the last column free;
// nothing falls or clears.
BlockRecords RowsUpTo(int rows);
// The first `count` (1..4) of four rows to rise after a move: each covers columns 0..6, so they
// stack without falling and never complete a row by themselves (column 7 stays free).
std::vector<BlockRecords> StackingRows(int count);
// Nine rows in use (the danger warning's board), each a four and a three with the row's last
// cell free: nothing clears, nothing falls, and the next row to rise overflows it.
BlockRecords NineRows();

// Rows top-down: each block's length at its leftmost cell, '-' for the rest of it, '.' free.
std::string Picture();

// Every block of the model has exactly one view at its cell, holding the model's own record,
// shown and standing where the placement puts it; no view without a block. The one check that
// the screen agrees with the rules, for the fixture and for the tools' rounds.
void ExpectViewsMatchModel(const UI::GamePlayDialog& screen);

class GameFixture : public ::testing::Test {
 protected:
  static constexpr std::uint32_t DefaultSeed = 20261223;

  void SetUp() override;
  void TearDown() override;

  // Opens the store (every static class at first use) without loading the scene, so a test
  // can write saved state first. Start calls it when the test did not.
  App::HeadlessGame& Open();
  // Loads the scene and steps until input first opens; fails the test when it never does.
  // afterLoad runs after the scene's set-up and before its first frame (constants that the
  // scene's set-up would otherwise overwrite, parts of the scene to take away).
  void Start(const std::string& variant = "3", const std::function<void()>& afterLoad = {});
  // A restored round on a known board whose rows waiting to rise are readyRows (SetReadyRows).
  // The best score is far above the band of the clearable-row protection, so no row is
  // slipped in front of them.
  void StartWith(const BlockRecords& board, const std::vector<BlockRecords>& readyRows, int score = 0,
                 const std::string& variant = "3", const std::function<void()>& afterLoad = {});
  // Closes the game as the app would close, then starts it again on the same store: the
  // round resumes from what the last save point left.
  void Restart();
  // Closes the game as the app would close; the store file stays for the next Open or Start.
  void Close() { _game.reset(); }
  // The platform SDK's facade talks to this client for the whole test (call it in SetUp,
  // before the game opens; the facade is put back after the game closes).
  void UseSdkClient(std::shared_ptr<MyApp::Common::ISdkProxyClient> client);
  App::HeadlessGame& Game() { return *_game; }
  bool IsOpen() const { return _game != nullptr; }
  UI::GamePlayDialog& Screen();

  // ---- saved state and rows (before Start) ----
  void SaveBoard(const BlockRecords& records, int score = 0, int best = 0);
  // Rows rise in this order before any drawn row.
  void QueueRows(const std::vector<BlockRecords>& rows);
  // Test mode: scripted rows (and gold effect types) replace the generator altogether.
  void ScriptRows(std::vector<BlockRecords> rows, std::vector<int> goldEffTypes = {});
  // After Start: the rows waiting to rise become these, the first shown in the ready strip,
  // and stored as a save point would store them.
  void SetReadyRows(const std::vector<BlockRecords>& rows);

  // ---- play ----
  // The block whose leftmost cell is posIndex slides `columns` cells with finger 0.
  bool DragBlock(int posIndex, int columns);
  // A drag that must start a turn, then steps until input reopens (fails the test otherwise).
  void PlayDrag(int posIndex, int columns, double maxSeconds = 60.0);
  // A drag that must start a turn; returns in the frame its release started it.
  void StartTurn(int posIndex, int columns);
  // PlayDrag, answering the game seconds from the frame of the release to input reopening.
  double PlayDragTimed(int posIndex, int columns);
  bool StepUntilInput(double maxSeconds = 60.0) { return _game->StepUntilInputOpen(maxSeconds); }
  void Frames(int n) { _game->Step(n); }
  void RunFor(double seconds) { _game->RunFor(seconds); }

  // ---- reading ----
  static std::string Picture() { return E2E::Picture(); }
  static Manager::GameStatus& Status() { return *Models::Constant::GameStatusData; }
  static int Score() { return Models::Player::GetCurScore(); }
  static int Best() { return Models::Player::GetBestScore(); }
  UI::BlockItem* ViewAt(int posIndex) { return Screen().GetBlockItemByPosIndex(posIndex); }
  void ExpectViewsMatchModel() { E2E::ExpectViewsMatchModel(Screen()); }
  // Writes a PNG under $SLIDESTACK_SHOT_DIR (nothing without it; needs draws).
  void Screenshot(const std::string& name);

  const std::filesystem::path& StoreDir() const { return _dir; }

  // Frames are drawn (screenshots); set before the game opens.
  bool draws = false;
  // The system language the game sees, the same on every machine (the game's own texts are
  // Chinese); and, as `--lang`, a language that wins over it and the stored choice. Set
  // before the game opens.
  std::string systemLanguage = "ChineseSimplified";
  std::optional<Other::Language> language;
  // The screen in pixels; set before the game opens.
  int screenWidth = 1080;
  int screenHeight = 1920;

 private:
  std::filesystem::path _dir;
  std::string _variant = "3";
  std::unique_ptr<App::HeadlessGame> _game;
  bool _sdkClientUsed = false;
};

}  // namespace E2E
