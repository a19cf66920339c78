#pragma once
// The one fixture that starts the real game headless (through App::HeadlessGame, as the lab
// and the screenshots do): a temporary store that outlives a restart, a fixed seed, a chosen
// layout variant, the virtual clock. Helpers drag a block by its cell with injected touches,
// step until input reopens, and read the board, the views and the round statistics.
//
//   SaveBoard({{2, 1, 0, 0, 0, 0}, ...});   // optional: the round restores this board
//   QueueRows({{{4, 2, 0, 0, 0, 0}, ...}}); // optional: the next rows to rise
//   Start("3");
//   PlayDrag(0, 1);                         // the block at cell 0, one column right
//   EXPECT_EQ(Picture(), "...");
#include <gtest/gtest.h>

#include <filesystem>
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

namespace E2E {

// [length, colour, pos, special, ice, prop]
using BlockRecords = std::vector<Models::BlockRecord>;

class GameFixture : public ::testing::Test {
 protected:
  static constexpr std::uint32_t DefaultSeed = 20261223;

  void SetUp() override;
  void TearDown() override;

  // Opens the store (every static class at first use) without loading the scene, so a test
  // can write saved state first. Start calls it when the test did not.
  App::HeadlessGame& Open();
  // Loads the scene and steps until input first opens; fails the test when it never does.
  void Start(const std::string& variant = "3");
  // Closes the game as the app would close, then starts it again on the same store: the
  // round resumes from what the last save point left.
  void Restart();
  App::HeadlessGame& Game() { return *_game; }
  UI::GamePlayDialog& Screen();

  // ---- saved state and rows (before Start) ----
  void SaveBoard(const BlockRecords& records, int score = 0, int best = 0);
  // Rows rise in this order before any drawn row.
  void QueueRows(const std::vector<BlockRecords>& rows);

  // ---- play ----
  // The block whose leftmost cell is posIndex slides `columns` cells with finger 0.
  bool DragBlock(int posIndex, int columns);
  // A drag that must start a turn, then steps until input reopens (fails the test otherwise).
  void PlayDrag(int posIndex, int columns, double maxSeconds = 60.0);
  bool StepUntilInput(double maxSeconds = 60.0) { return _game->StepUntilInputOpen(maxSeconds); }
  void Frames(int n) { _game->Step(n); }
  void RunFor(double seconds) { _game->RunFor(seconds); }

  // ---- reading ----
  // Rows top-down: each block's length at its leftmost cell, '-' for the rest of it, '.' free.
  static std::string Picture();
  static Manager::GameStatus& Status() { return *Models::Constant::GameStatusData; }
  static int Score() { return Models::Player::GetCurScore(); }
  static int Best() { return Models::Player::GetBestScore(); }
  UI::BlockItem* ViewAt(int posIndex) { return Screen().GetBlockItemByPosIndex(posIndex); }
  // Every block of the model has one view at its cell, holding the model's own record and
  // standing where the placement puts it; no view without a block.
  void ExpectViewsMatchModel();
  // Writes a PNG under $SLIDESTACK_SHOT_DIR (nothing without it; needs draws).
  void Screenshot(const std::string& name);

  const std::filesystem::path& StoreDir() const { return _dir; }

  // Frames are drawn (screenshots); set before the game opens.
  bool draws = false;

 private:
  std::filesystem::path _dir;
  std::string _variant = "3";
  std::unique_ptr<App::HeadlessGame> _game;
};

}  // namespace E2E
