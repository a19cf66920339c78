#include "e2e/GameFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

#include "board/BlockData.h"
#include "data/BoardJson.h"
#include "data/ManagerLocalData.h"

namespace E2E {

using Models::Blocks;

void GameFixture::SetUp() {
  char tmpl[] = "/tmp/slidestack-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  _dir = tmpl;
}

void GameFixture::TearDown() {
  _game.reset();
  std::error_code ec;
  std::filesystem::remove_all(_dir, ec);
}

App::HeadlessGame& GameFixture::Open() {
  if (!_game) {
    App::HeadlessGameOptions options;
    options.variant = _variant;
    options.seed = DefaultSeed;
    options.draws = draws;
    options.store = _dir / "settings.db";
    _game = std::make_unique<App::HeadlessGame>(options);
  }
  return *_game;
}

void GameFixture::Start(const std::string& variant) {
  Open();
  _variant = variant;
  _game->SetVariant(variant);
  ASSERT_TRUE(_game->Start()) << "input never opened after the start";
}

void GameFixture::Restart() {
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
  Models::BoardData board{};
  for (auto& b : board) b = Models::NewEmptyBlock();
  for (const Models::BlockRecord& r : records) {
    ASSERT_TRUE(r[2] >= 0 && r[2] < Models::BoardCells) << "record outside the board";
    board[static_cast<std::size_t>(r[2])] = Models::NewBlock(r);
  }
  ASSERT_EQ(Models::ValidateBoard(board), "");
  Manager::ManagerLocalData::SetStringData("BLOCKS_DATA", Models::BoardToJson(board));
  Manager::ManagerLocalData::SetIntData("SCORE_CUR", score);
  Manager::ManagerLocalData::SetIntData("SCORE_BEST", std::max(score, best));
}

void GameFixture::QueueRows(const std::vector<BlockRecords>& rows) {
  Open();
  Blocks::QueueNextRows(rows);
}

bool GameFixture::DragBlock(int posIndex, int columns) { return _game->Drag(posIndex, columns); }

void GameFixture::PlayDrag(int posIndex, int columns, double maxSeconds) {
  ASSERT_TRUE(App::HeadlessGame::InputOpen()) << "input is closed before the drag";
  ASSERT_TRUE(_game->PlayMove(posIndex, columns, maxSeconds))
      << "the drag of " << posIndex << " by " << columns << " did not play a whole turn\n"
      << Picture();
}

std::string GameFixture::Picture() {
  std::string out;
  const auto& map = Blocks::GetBlocksMap();
  for (int row = Models::BoardHang - 1; row >= 0; --row) {
    for (int col = 0; col < Models::BoardLie; ++col) {
      const int i = row * Models::BoardLie + col;
      const Models::BlockData r = Blocks::GetBlockDataByIndex(i);
      if (r && (*r)[0] > 0) out += static_cast<char>('0' + (*r)[0]);
      else out += map[static_cast<std::size_t>(i)] ? '-' : '.';
    }
    out += '\n';
  }
  return out;
}

void GameFixture::ExpectViewsMatchModel() {
  const auto& items = Screen().GetBlockItems();
  for (int i = 0; i < Models::BoardCells; ++i) {
    const Models::BlockData r = Blocks::GetBlockDataByIndex(i);
    UI::BlockItem* item = items[static_cast<std::size_t>(i)].Get();
    if (!(r && (*r)[0] > 0)) {
      EXPECT_EQ(item, nullptr) << "a view at " << i << " without a block";
      continue;
    }
    ASSERT_NE(item, nullptr) << "no view for the block at " << i;
    EXPECT_EQ(item->GetData().get(), r.get()) << "the view at " << i << " holds another record";
    const Engine::Vec3 at = item->GetGameObject()->LocalPosition();
    const float x = static_cast<float>(Models::Constant::BlockGroupEdgeLeft + Models::Constant::BlockWidth * (i % 8));
    const float y = static_cast<float>(Models::Constant::BlockGroupEdgeBottom + Models::Constant::BlockHeight * (i / 8));
    EXPECT_NEAR(at.x, x, 0.5f) << "the view of " << i << " stands in another column";
    EXPECT_NEAR(at.y, y, 0.5f) << "the view of " << i << " stands in another row";
  }
}

void GameFixture::Screenshot(const std::string& name) {
  const char* dir = getenv("SLIDESTACK_SHOT_DIR");
  if (!dir || !*dir) return;
  EXPECT_TRUE(_game->SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
}

}  // namespace E2E
