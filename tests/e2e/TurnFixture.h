#pragma once
// The real game scene, headless: a temporary file store, a seeded generator, the guide over
// (unless a test wants it), a chosen layout variant and a virtual clock. Helpers load a board
// as the saved one, play a move as the drag would hand it to the turn, and step until input
// reopens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "board/BlocksTest.h"
#include "board/Constant.h"
#include "data/BoardJson.h"
#include "data/GameStatus.h"
#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/res/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "services/ManagerAudio.h"
#include "game/BlockItem.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "game/GamePlayDialog.h"
#include "app/GameScene.h"
#include "game/SceneScripts.h"
#include "util/Tools.h"

namespace E2E {

using Models::BlockRecord;
using Models::Blocks;

// [length, colour, pos, special, ice, prop]
using Records = std::vector<BlockRecord>;

inline Models::BoardData BoardOf(const Records& records) {
  Models::BoardData board{};
  for (auto& b : board) b = Models::NewEmptyBlock();
  for (const BlockRecord& r : records) board[static_cast<std::size_t>(r[2])] = Models::NewBlock(r);
  return board;
}

class TurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    ResetStatics();
    Engine::SettingsStore::OpenCurrent(_dir / "settings.db");
    Other::Tools::Seed(20261223);
    Manager::GuideData guide;
    guide.end = true;
    guide.step = 4;
    Manager::ManagerLocalData::SetTableData("GUIDE", guide);
  }
  void TearDown() override {
    _runner.reset();
    _world.reset();
    Engine::SettingsStore::SetCurrent(nullptr);
    ResetStatics();
    std::filesystem::remove_all(_dir);
  }

  static void ResetStatics() {
    Models::Blocks::ResetState();
    Models::Constant::ResetState();
    Models::Constant::GameStatusData.reset();
    Models::Constant::AFData.reset();
    Models::Player::ResetState();
    Manager::ManagerLocalData::ResetState();
    MyApp::Utils::PlayerPrefsX::ResetState();
    Other::Tools::ResetState();
    Engine::Input::ResetState();
    Engine::Time::ResetState();
    Engine::TweenManager::ResetState();
    UI::SceneScripts::ResetState();
    App::GameScene::ResetState();
    Trel::TouchManager::ResetState();
    Trel::Touchable::ResetState();
    Manager::ManagerAudio::ResetState();
  }

  // Stores a saved board (and score) so the scene restores it.
  void SaveBoard(const Records& records, int score = 0) {
    Manager::ManagerLocalData::SetStringData("BLOCKS_DATA", Models::BoardToJson(BoardOf(records)));
    Manager::ManagerLocalData::SetIntData("SCORE_CUR", score);
    Manager::ManagerLocalData::SetIntData("SCORE_BEST", score);
  }

  // Scripted rows (test mode) replace the generator, so a turn's rises are known.
  void Script(std::vector<Records> rows, std::vector<int> goldEffTypes = {}) {
    Blocks::SetBlocksTest(std::make_shared<Models::BlocksTest>(std::move(rows), std::move(goldEffTypes)));
  }

  // afterLoad runs after the scene's set-up and before its first frame (constants).
  void Start(const std::string& variant = "3", bool draws = false, const std::function<void()>& afterLoad = {}) {
    _world = std::make_unique<Engine::World>();
    _runner = std::make_unique<Engine::HeadlessRunner>(*_world, 1080, 1920, draws);
    App::GameScene::Register();
    App::GameScene::SetVariant(variant);
    Engine::Scenes::Load(App::GameScene::SceneName);
    if (afterLoad) afterLoad();
    ASSERT_TRUE(StepUntilInput(30.0)) << "input never opened after the start";
  }

  // A restored round on a known board with a known queue. The best score is far above the
  // band of the clearable-row protection, so no row is slipped in front of the queue.
  void StartWith(const Records& board, const std::vector<Records>& queue, int score = 0,
                 const std::string& variant = "3", const std::function<void()>& constants = {}, bool draws = false) {
    SaveBoard(board, score);
    Manager::ManagerLocalData::SetIntData("SCORE_BEST", 1000000);
    Start(variant, draws, constants);
    SetQueue(queue);
  }
  void SetQueue(const std::vector<Records>& rows) {
    std::vector<Models::BlockRow> queue;
    for (const Records& row : rows) {
      Models::BlockRow fresh;
      for (const BlockRecord& r : row) fresh.push_back(Models::NewBlock(r));
      queue.push_back(std::move(fresh));
    }
    Game().SetReadyBlocksData(std::move(queue));
  }
  // Game seconds from the release that starts the turn to input reopening.
  double PlayTimed(int columns, int posIndex) {
    Move(columns, posIndex);
    const double t0 = Engine::Time::GameTime() - Engine::Time::DeltaTime();
    EXPECT_TRUE(StepUntilInput()) << "the turn never ended";
    return Engine::Time::GameTime() - t0;
  }

  UI::GamePlayDialog& Game() { return *UI::SceneScripts::GamePlayScript(); }

  // Steps frames until input reopens (or the round ends); false on time-out.
  bool StepUntilInput(double seconds = 20.0) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      _runner->Step();
      auto* game = UI::SceneScripts::GamePlayScript();
      if (game && game->IsStarted() && (Models::Player::UserCanMove() || game->RoundOver())) return true;
    }
    return false;
  }

  // The screen point of a cell's centre, through the canvas as it is drawn.
  Engine::Vec2 CellPoint(int posIndex) {
    const float w = static_cast<float>(Models::Constant::BlockWidth);
    const float h = static_cast<float>(Models::Constant::BlockHeight);
    const Engine::Vec2 local{static_cast<float>(Models::Constant::BlockGroupEdgeLeft) + w * (posIndex % 8 + 0.5f),
                             static_cast<float>(Models::Constant::BlockGroupEdgeBottom) + h * (posIndex / 8 + 0.5f)};
    Engine::Vec2 screen{};
    EXPECT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(Game().blockGroup.Get(), local, screen));
    return screen;
  }
  // A finger drag of the block at posIndex by whole columns; returns in the frame the
  // release started the turn.
  void Move(int columns, int posIndex) {
    ASSERT_TRUE(Models::Player::UserCanMove());
    ASSERT_TRUE(Models::Constant::GameStatusData);
    const Engine::Vec2 from = CellPoint(posIndex);
    const float cell = CellPoint(1).x - CellPoint(0).x;
    const Engine::Vec2 to{from.x + cell * static_cast<float>(columns), from.y};
    Engine::Input::InjectTouchDown(0, from.x, from.y);
    _runner->Step();
    constexpr int Frames = 6;
    for (int i = 1; i <= Frames; ++i) {
      const float t = static_cast<float>(i) / Frames;
      Engine::Input::InjectTouchMove(0, from.x + (to.x - from.x) * t, from.y);
      _runner->Step();
    }
    const int moves = Status().SlideNumber;
    Engine::Input::InjectTouchUp(0, to.x, to.y);
    // The touch manager sees the lift in the frame after it arrives. A turn that raises no row
    // may end inside that frame, so the move count tells that it ran.
    for (int i = 0; i < 3 && Status().SlideNumber == moves; ++i) _runner->Step();
    if (Status().SlideNumber == moves) {
      std::string hits;
      for (const auto& r : Trel::TouchManager::HitUI(from)) {
        hits += r.gameObject ? r.gameObject->Name() + (r.gameObject->Parent() ? "<" + r.gameObject->Parent()->Name() : "") + " " : "? ";
      }
      FAIL() << "the drag of " << posIndex << " by " << columns << " started no turn; under the finger: " << hits
             << Picture();
    }
  }
  void Play(int columns, int posIndex) {
    Move(columns, posIndex);
    ASSERT_TRUE(StepUntilInput()) << "the turn never ended";
  }

  static Manager::GameStatus& Status() { return *Models::Constant::GameStatusData; }
  static int Score() { return Models::Player::GetCurScore(); }

  // Board as rows of lengths at each block's leftmost cell, top row first ('.' = no block).
  static std::string Picture() {
    std::string out;
    for (int row = Models::BoardHang - 1; row >= 0; --row) {
      for (int col = 0; col < Models::BoardLie; ++col) {
        auto r = Blocks::GetBlockDataByIndex(row * Models::BoardLie + col);
        out += r && (*r)[0] > 0 ? static_cast<char>('0' + (*r)[0]) : (Blocks::IsEmpty(row * 8 + col) ? '.' : '-');
      }
      out += '\n';
    }
    return out;
  }

  // Every block of the model has exactly one view at its cell, holding the model's record.
  void ExpectViewsMatchModel() {
    auto& items = Game().GetBlockItems();
    for (int i = 0; i < Models::BoardCells; ++i) {
      auto r = Blocks::GetBlockDataByIndex(i);
      UI::BlockItem* item = items[static_cast<std::size_t>(i)].Get();
      if (r && (*r)[0] > 0) {
        ASSERT_NE(item, nullptr) << "no view for the block at " << i;
        EXPECT_EQ(item->GetData().get(), r.get()) << "view at " << i << " holds another record";
        EXPECT_TRUE(item->GetGameObject()->ActiveInHierarchy()) << "the view at " << i << " is hidden";
        const Engine::Vec3 at = item->GetGameObject()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(Models::Constant::BlockGroupEdgeLeft + Models::Constant::BlockWidth * (i % 8)))
            << "the view at " << i << " stands elsewhere";
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(Models::Constant::BlockGroupEdgeBottom + Models::Constant::BlockHeight * (i / 8)))
            << "the view at " << i << " stands elsewhere";
      } else {
        EXPECT_EQ(item, nullptr) << "a view at " << i << " without a block";
      }
    }
  }

  std::filesystem::path _dir;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<Engine::HeadlessRunner> _runner;
};

}  // namespace E2E
