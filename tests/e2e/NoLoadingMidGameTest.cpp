// Once the game takes its first drag, no frame reads a file or decodes a picture or a sound
// on the main thread: everything the game screen, its dialogs and effects use was made while
// it started (the window's splash). Checked over the first-play guide and over whole rounds
// that reach high levels, effects of every kind, the second-chance dialog with its video and
// the game-over dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/HeadlessGame.h"
#include "app/Sim.h"
#include "app/SimBot.h"
#include "effects/BgGroupEff.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/res/Resources.h"
#include "services/ManagerDialog.h"

namespace {

using Engine::Resources;

std::string LoadsSince(std::int64_t mark) {
  const std::vector<std::string> log = Resources::MainThreadLoadLog();
  const auto count = static_cast<std::size_t>(Resources::MainThreadLoads() - mark);
  std::string text;
  for (std::size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) text += "\n  " + log[i];
  return text;
}

// What is made ahead names every sound and animation description shipped (the pictures come
// from the art manifest, which the art tests keep in step with the folder).
TEST(NoLoadingMidGame, EveryShippedSoundAndDescriptionIsMadeAhead) {
  namespace fs = std::filesystem;
  const fs::path assets = SLIDESTACK_ASSET_DIR;
  std::set<std::string> sounds, texts;
  for (const auto& e : fs::directory_iterator(assets / "sounds")) sounds.insert(e.path().stem().string());
  for (const auto& e : fs::recursive_directory_iterator(assets / "Images3")) {
    if (e.path().extension() != ".json" || e.path().filename() == "manifest.json") continue;
    fs::path relative = fs::relative(e.path(), assets);
    texts.insert((relative.parent_path() / relative.stem()).generic_string());
  }
  EXPECT_EQ(std::set<std::string>(App::GameSounds().begin(), App::GameSounds().end()), sounds);
  EXPECT_EQ(std::set<std::string>(App::GameAnimationTexts().begin(), App::GameAnimationTexts().end()), texts);
}

TEST(NoLoadingMidGame, TheGuideLoadsNothingOnceItTakesDrags) {
  App::HeadlessGameOptions options;
  options.guideDone = false;
  options.draws = true;
  options.width = 540;
  options.height = 960;
  options.prepareAssets = true;
  App::HeadlessGame game(options);
  ASSERT_TRUE(game.Start());
  const std::int64_t mark = Resources::MainThreadLoads();
  for (int i = 0; i < 5 * 60; ++i) {  // the guide's hand goes round and round
    game.Step();
    if (i % 10 == 0) game.Runner().Render();
  }
  EXPECT_EQ(Resources::MainThreadLoads(), mark) << "loaded while the guide showed:" << LoadsSince(mark);
}

// Greedy play climbs the levels (level-up, gold, bronze, ice, combos) and takes the second
// chances, their rewarded video included.
TEST(NoLoadingMidGame, ALongRoundWithSecondChancesLoadsNothingAfterItsStart) {
  App::SimOptions options;
  options.seed = 3;
  options.bot = App::SimBotKind::Greedy;
  options.secondChance = App::SimSecondChance::Take;
  options.maxTurns = 300;
  options.prepareAssets = true;
  std::int64_t mark = -1;
  const App::SimRound round = App::PlaySimRound(options, 1, [&](App::HeadlessGame&, const App::SimRound&) {
    if (mark < 0) mark = Resources::MainThreadLoads();
  });
  ASSERT_GE(mark, 0) << "input never opened";
  EXPECT_EQ(Resources::MainThreadLoads(), mark) << round.end << " after " << round.turns << " turns:"
                                                << LoadsSince(mark);
  EXPECT_GT(round.secondChances, 0);
  EXPECT_GE(round.level, 5);
}

// The sky lets go of a look it moved on from and makes the next one in the background, so
// the level that shows it does not wait, however many times the looks go round.
TEST(NoLoadingMidGame, TheSkyGoesRoundItsLooksWithoutLoading) {
  App::HeadlessGameOptions options;
  options.prepareAssets = true;
  App::HeadlessGame game(options);
  ASSERT_TRUE(game.Start());
  auto* sky = game.World().Find("Canvas/bgGroup") ? game.World().Find("Canvas/bgGroup")->GetComponent<UI::BgGroupEff>()
                                                   : nullptr;
  ASSERT_NE(sky, nullptr);
  const std::int64_t mark = Resources::MainThreadLoads();
  for (int level = 0; level < 3 * static_cast<int>(sky->bgSprites.size()); level += UI::BgGroupEff::LevelsPerBand) {
    sky->UpdateEffByLevel(level);
    game.RunFor(5.0);  // the levels between two looks
    Resources::WaitForPreparedWork();
  }
  EXPECT_EQ(Resources::MainThreadLoads(), mark) << "loaded while the looks changed:" << LoadsSince(mark);
}

Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
  if (root == nullptr || root->Name() == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (Engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

// Random play until the board overflows, a finger declines the second chance, and the
// board greys out into the game-over dialog.
TEST(NoLoadingMidGame, ARoundThatEndsInTheGameOverDialogLoadsNothingAfterItsStart) {
  App::HeadlessGameOptions options;
  options.seed = 5;
  options.prepareAssets = true;
  App::HeadlessGame game(options);
  ASSERT_TRUE(game.Start());
  const std::int64_t mark = Resources::MainThreadLoads();
  App::SimBot bot(App::SimBotKind::Random, 11);
  for (int turn = 0; turn < 2000 && !App::HeadlessGame::RoundOver(); ++turn) {
    const auto move = bot.Choose();
    ASSERT_TRUE(move) << "no legal move at turn " << turn;
    ASSERT_TRUE(game.PlayMove((*move)[2], (*move)[0])) << "turn " << turn;
  }
  ASSERT_TRUE(App::HeadlessGame::RoundOver());
  game.RunFor(1.0);
  Engine::GameObject* offer = Manager::ManagerDialog::IsExistDialog("SecondChanceDialog");
  ASSERT_NE(offer, nullptr);
  Engine::GameObject* decline = FindNamed(offer, "btnNoThx");
  ASSERT_NE(decline, nullptr);
  const Engine::Rect r = decline->LocalRect();
  Engine::Vec2 at;
  ASSERT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(decline, {r.x + r.width / 2, r.y + r.height / 2}, at));
  Engine::Input::InjectTouchDown(0, at.x, at.y);
  game.Step();
  Engine::Input::InjectTouchUp(0, at.x, at.y);
  game.RunFor(10.0);
  EXPECT_NE(Manager::ManagerDialog::IsExistDialog("GameOverDialog"), nullptr);
  EXPECT_EQ(Resources::MainThreadLoads(), mark) << "loaded during the round:" << LoadsSince(mark);
}

}  // namespace
