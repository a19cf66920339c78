/*
 * Builds boards and rows from short records, runs one headless game on a temporary store, and
 * compares the screen with the model. Open creates the game once, and the helpers that write saved
 * state call it first, so their writes land in the store the scene then loads. Start loads the
 * scene and steps to open input, after which the drag helpers play turns through it. Closing drops
 * the game but keeps the directory, which is how Restart resumes; TearDown removes both.
 */
#include "e2e/GameFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

#include "board/BlockData.h"
#include "board/BlocksTest.h"
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"
#include "engine/time/Time.h"
#include "platform/api/SdkProxy.h"

namespace E2E {

using Models::Blocks;


// Each cell first gets an empty record, so cells without a block are never null. A later record at
// the same cell replaces an earlier one. Overlapping blocks are not noticed here; SaveBoard has
// the finished board validated.
Models::BoardData BoardOf(const BlockRecords& records) {
  Models::BoardData board{};
  for (auto& b : board) b = Models::NewEmptyBlock();
  for (const Models::BlockRecord& r : records) {
    const int pos = r[+Blocks::Key::Pos];
    if (pos < 0 || pos >= Models::BoardCells) {
      // A bad position fails the test but the loop goes on, so one run reports every bad record.
      ADD_FAILURE() << "a record at " << pos << ", outside the board";
      continue;
    }
    board[static_cast<std::size_t>(pos)] = Models::NewBlock(r);
  }
  return board;
}

const BlockRecords OneRowBoard = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0},  // row 0: columns 0..6
    {1, 3, 12, 0, 0, 0},                     // row 1: column 4
};

// Both colours stay within 1..5 and differ within a row, since their offsets are two apart modulo
// five. Row 3 gives a four of colour 4 at cell 24 and a three of colour 1 at cell 28, leaving cell
// 31 free.
BlockRecords RowsUpTo(int rows) {
  BlockRecords board;
  for (int row = 0; row < rows; ++row) {
    board.push_back({4, 1 + row % 5, row * 8, 0, 0, 0});
    board.push_back({3, 1 + (row + 2) % 5, row * 8 + 4, 0, 0, 0});
  }
  return board;
}

BlockRecords NineRows() { return RowsUpTo(9); }

std::vector<BlockRecords> StackingRows(int count) {
  static const std::vector<BlockRecords> rows = {
      {{3, 5, 0, 0, 0, 0}, {4, 1, 3, 0, 0, 0}},
      {{2, 2, 0, 0, 0, 0}, {2, 4, 2, 0, 0, 0}, {3, 3, 4, 0, 0, 0}},
      {{4, 3, 0, 0, 0, 0}, {3, 5, 4, 0, 0, 0}},
      {{1, 1, 0, 0, 0, 0}, {2, 2, 1, 0, 0, 0}, {4, 4, 3, 0, 0, 0}},
  };
  // Clamped so that the iterator range stays inside the table: -1 gives no rows and 9 gives all
  // four.
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(rows.size())));
  return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(n)};
}

// A digit comes from the record at a block's leftmost cell, a '-' from a cell the map marks as
// taken but that has no record with a length. OneRowBoard ends in "....1...\n4---3--.\n". One
// character per cell holds only while lengths stay below ten.
std::string Picture() {
  std::string out;
  const auto& map = Blocks::GetBlocksMap();
  for (int row = Models::BoardHang - 1; row >= 0; --row) {
    for (int col = 0; col < Models::BoardLie; ++col) {
      const int i = row * Models::BoardLie + col;
      const Models::BlockData r = Blocks::GetBlockDataByIndex(i);
      if (r && (*r)[+Blocks::Key::Length] > 0) out += static_cast<char>('0' + (*r)[+Blocks::Key::Length]);
      else out += map[static_cast<std::size_t>(i)] ? '-' : '.';
    }
    out += '\n';
  }
  return out;
}

void ExpectViewsMatchModel(const UI::GamePlayDialog& screen) {
  // Views stand on whole cells; a hair of float error from a tween's last step is no fault.
  constexpr float Tolerance = 0.01f;
  const auto& items = screen.GetBlockItems();
  for (int i = 0; i < Models::BoardCells; ++i) {
    const Models::BlockData r = Blocks::GetBlockDataByIndex(i);
    UI::BlockItem* item = items[static_cast<std::size_t>(i)].Get();
    if (!(r && (*r)[+Blocks::Key::Length] > 0)) {
      EXPECT_EQ(item, nullptr) << "a view at " << i << " without a block";
      continue;
    }
    // A missing view leaves the function here, because the checks below dereference it; the cells
    // after it go unchecked.
    ASSERT_NE(item, nullptr) << "no view for the block at " << i;
    // Pointers are compared, not contents: a view holding an equal copy would miss later changes
    // to the model's record.
    EXPECT_EQ(item->GetData().get(), r.get()) << "the view at " << i << " holds another record";
    EXPECT_TRUE(item->GetGameObject()->ActiveInHierarchy()) << "the view at " << i << " is hidden";
    const Engine::Vec3 at = item->GetGameObject()->LocalPosition();
    // The cell index splits into column and row: cell 12 is column 4, row 1.
    const float x = static_cast<float>(Models::Constant::BlockGroupEdgeLeft + Models::Constant::BlockWidth * (i % 8));
    const float y = static_cast<float>(Models::Constant::BlockGroupEdgeBottom + Models::Constant::BlockHeight * (i / 8));
    EXPECT_NEAR(at.x, x, Tolerance) << "the view of " << i << " stands in another column";
    EXPECT_NEAR(at.y, y, Tolerance) << "the view of " << i << " stands in another row";
  }
}

void GameFixture::SetUp() {
  // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/slidestack-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  _dir = tmpl;
}

void GameFixture::TearDown() {
  // The game goes first, while its store directory and the SDK client it talks to are still there.
  // The error code overload keeps a failed removal from throwing out of the tear-down.
  _game.reset();
  if (_sdkClientUsed) MyApp::Api::SdkProxy::ResetState();
  std::error_code ec;
  std::filesystem::remove_all(_dir, ec);
}

void GameFixture::UseSdkClient(std::shared_ptr<MyApp::Common::ISdkProxyClient> client) {
  MyApp::Api::SdkProxy::UseClient(std::move(client));
  _sdkClientUsed = true;
}

// Options are read only when the game is created. Changing a field such as screenWidth afterwards
// has no effect until the game is closed and opened again.
App::HeadlessGame& GameFixture::Open() {
  if (!_game) {
    App::HeadlessGameOptions options;
    options.variant = _variant;
    options.seed = DefaultSeed;
    options.draws = draws;
    options.width = screenWidth;
    options.height = screenHeight;
    options.store = _dir / "settings.db";
    options.systemLanguage = systemLanguage;
    options.language = language;
    _game = std::make_unique<App::HeadlessGame>(options);
  }
  return *_game;
}

void GameFixture::Start(const std::string& variant, const std::function<void()>& afterLoad) {
  Open();
  _variant = variant;
  // SaveBoard or QueueRows may already have opened the game with the previous variant, so it is
  // set again here, before the load.
  _game->SetVariant(variant);
  _game->Load();
  if (afterLoad) afterLoad();
  ASSERT_TRUE(_game->StepUntilInputOpen()) << "input never opened after the start";
}

void GameFixture::StartWith(const BlockRecords& board, const std::vector<BlockRecords>& readyRows, int score,
                            const std::string& variant, const std::function<void()>& afterLoad) {
  SaveBoard(board, score, 1000000);
  Start(variant, afterLoad);
  // The ready rows belong to the loaded screen, so they can be replaced only after Start.
  SetReadyRows(readyRows);
}

void GameFixture::Restart() {
  // Open keeps a live game, so without this reset Start would load into the old one instead of
  // reading the store afresh.
  _game.reset();
  Start(_variant);
}

UI::GamePlayDialog& GameFixture::Screen() {
  UI::GamePlayDialog* game = App::HeadlessGame::Game();
  if (!game) throw std::logic_error("the game screen is not there (Start first)");
  return *game;
}

void GameFixture::SaveBoard(const BlockRecords& records, int score, int best) {
  Open();
  const Models::BoardData board = BoardOf(records);
  // The validator answers with an empty text for a good board; otherwise its reason is printed and
  // nothing is stored.
  ASSERT_EQ(Models::ValidateBoard(board), "");
  Manager::ManagerLocalData::SetStringData("BLOCKS_DATA", Models::BoardToJson(board));
  Manager::ManagerLocalData::SetIntData("SCORE_CUR", score);
  // The best score is never stored below the current one: a score of 50 with the default best of 0
  // stores 50.
  Manager::ManagerLocalData::SetIntData("SCORE_BEST", std::max(score, best));
}

void GameFixture::QueueRows(const std::vector<BlockRecords>& rows) {
  Open();
  Blocks::QueueNextRows(rows);
}

void GameFixture::ScriptRows(std::vector<BlockRecords> rows, std::vector<int> goldEffTypes) {
  Open();
  Blocks::SetBlocksTest(std::make_shared<Models::BlocksTest>(std::move(rows), std::move(goldEffTypes)));
}

void GameFixture::SetReadyRows(const std::vector<BlockRecords>& rows) {
  std::vector<Models::BlockRow> queue;
  for (const BlockRecords& row : rows) {
    Models::BlockRow fresh;
    for (const Models::BlockRecord& r : row) fresh.push_back(Models::NewBlock(r));
    queue.push_back(std::move(fresh));
  }
  Screen().SetReadyBlocksData(std::move(queue));
  // Stored as the save point stores them, so a restart or a kill resumes with these rows too.
  Manager::ManagerLocalData::SaveReadyRows(Screen().ReadyBlocksData());
}

bool GameFixture::DragBlock(int posIndex, int columns) { return _game->Drag(posIndex, columns); }

void GameFixture::StartTurn(int posIndex, int columns) {
  ASSERT_TRUE(App::HeadlessGame::InputOpen()) << "input is closed before the drag";
  ASSERT_TRUE(Models::Constant::GameStatusData);
  // Taken before the drag, because a change in this count is the only sign used below that a turn
  // began.
  const int moves = Status().SlideNumber;
  ASSERT_TRUE(_game->Drag(posIndex, columns)) << "no cell " << posIndex << " on the screen";
  // The release reaches the turn in the frame after it arrives; a turn that raises no row may
  // even end inside that frame, so the move count tells that it ran.
  for (int i = 0; i < 2 && Status().SlideNumber == moves; ++i) Frames(1);
  ASSERT_NE(Status().SlideNumber, moves) << "the drag of " << posIndex << " by " << columns
                                         << " started no turn\n" << Picture();
}

double GameFixture::PlayDragTimed(int posIndex, int columns) {
  StartTurn(posIndex, columns);
  // A failed assertion leaves only StartTurn itself, so its failure has to be looked for here
  // before timing a turn that never started.
  if (HasFatalFailure()) return 0.0;
  // Game time already includes the frame that started the turn; taking its length off puts the
  // zero at that frame's beginning. If a 0.02 s frame ends at 5.00, timing starts from 4.98.
  const double t0 = Engine::Time::GameTime() - Engine::Time::DeltaTime();
  // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that yields a
  // value.
  EXPECT_TRUE(StepUntilInput()) << "the turn never ended";
  return Engine::Time::GameTime() - t0;
}

void GameFixture::PlayDrag(int posIndex, int columns, double maxSeconds) {
  ASSERT_NO_FATAL_FAILURE(StartTurn(posIndex, columns));
  ASSERT_TRUE(StepUntilInput(maxSeconds)) << "the turn of " << posIndex << " by " << columns << " never ended\n"
                                          << Picture();
}

void GameFixture::Screenshot(const std::string& name) {
  const char* dir = getenv("SLIDESTACK_SHOT_DIR");
  // An unset and an empty variable both mean no screenshots, so ordinary runs write nothing.
  if (!dir || !*dir) return;
  EXPECT_TRUE(_game->SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
}

}  // namespace E2E
