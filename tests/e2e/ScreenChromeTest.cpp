// The screen around the board on the real game: the tip at a block, the mascot, the light
// sweep over the score plate, and the sky (moon, shooting stars, level looks).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/SimBot.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "e2e/GameFixture.h"
#include "effects/BgGroupEff.h"
#include "effects/EffectController.h"
#include "effects/IceTip.h"
#include "effects/MeteorGroup.h"
#include "effects/MoonGroup.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Man.h"
#include "game/SceneScripts.h"
#include "game/TopMask.h"
#include "util/Texts.h"

namespace E2E {
namespace {

using Engine::GameObject;
using Models::Blocks;
using Models::Constant;

template <typename T>
T* Find() {
  return Engine::World::Get().FindObjectOfType<T>();
}

int OpenTips() {
  int n = 0;
  for (UI::IceTip* tip : Engine::World::Get().FindObjectsOfType<UI::IceTip>()) {
    if (!tip->GetGameObject()->IsDestroying()) ++n;
  }
  return n;
}

Engine::Vec2 ScreenPoint(const GameObject* go) {
  Engine::Vec2 screen;
  EXPECT_TRUE(Engine::EventSystem::LocalPointToScreenPoint(go, {0.0f, 0.0f}, screen));
  return screen;
}

// A finger that slides the block at posIndex two cells, straight through Input: no harness
// help closing tips first.
void RawDrag(App::HeadlessGame& game, int posIndex) {
  const auto from = App::HeadlessGame::CellScreenPoint(posIndex);
  const auto next = App::HeadlessGame::CellScreenPoint(posIndex + 1);
  ASSERT_TRUE(from && next);
  const float dx = 2.0f * (next->x - from->x);
  Engine::Input::InjectTouchDown(0, from->x, from->y);
  game.Step();
  for (int i = 1; i <= 6; ++i) {
    Engine::Input::InjectTouchMove(0, from->x + dx * static_cast<float>(i) / 6.0f, from->y);
    game.Step();
  }
  Engine::Input::InjectTouchUp(0, from->x + dx, from->y);
  game.Step(3);
}

// ---- the tip at a block ----

TEST_F(GameFixture, TipAtABlockWaitsForATapAndThatTapMovesNothing) {
  SaveBoard({{2, 1, 0, 0, 2, 0}, {1, 3, 4, 0, 0, 0}, {3, 2, 8, 0, 0, 0}});
  Start("3");
  auto* effects = UI::SceneScripts::Get<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  const int frozen = 0;
  ASSERT_NE(ViewAt(frozen), nullptr);
  effects->ShowIceTipEff(ViewAt(frozen));
  RunFor(30.0);
  ASSERT_EQ(OpenTips(), 1) << "the tip is still there after half a minute";
  EXPECT_EQ(Find<UI::IceTip>()->Text(), Other::Texts::Get("tips.ice"));

  const std::string board = Picture();
  const int moves = Status().SlideNumber;
  RawDrag(Game(), frozen);
  EXPECT_EQ(OpenTips(), 0) << "a touch anywhere closes it";
  EXPECT_EQ(Picture(), board) << "the touch that closes the tip moves no block";
  EXPECT_EQ(Status().SlideNumber, moves);
  EXPECT_TRUE(App::HeadlessGame::InputOpen());
  RawDrag(Game(), frozen);
  EXPECT_NE(Picture(), board) << "the next touch drags again";
}

TEST_F(GameFixture, StoneTipUsesTheSameTipWithItsOwnWordsAndTheHarnessTapsItAway) {
  SaveBoard({{2, 5, 0, 4, 0, 0}, {1, 3, 4, 0, 0, 0}, {3, 2, 8, 0, 0, 0}});
  Start("1");
  auto* effects = UI::SceneScripts::Get<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  effects->ShowStoneTipEff(ViewAt(0));
  effects->ShowIceTipEff(ViewAt(8));
  Frames(2);
  ASSERT_EQ(OpenTips(), 2);
  std::set<std::string> texts;
  for (UI::IceTip* tip : Engine::World::Get().FindObjectsOfType<UI::IceTip>()) texts.insert(tip->Text());
  EXPECT_EQ(texts, (std::set<std::string>{Other::Texts::Get("tips.stone"), Other::Texts::Get("tips.ice")}));
  // The harness's finger taps tips away before it drags, as a player would.
  EXPECT_EQ(Game().DismissTips(), 2);
  EXPECT_EQ(OpenTips(), 0);
  PlayDrag(4, 1);
}

// ---- the mascot ----

TEST_F(GameFixture, MascotIdlesAndEveryTenthIdleIsTheLongOne) {
  Start("3");
  UI::Man* man = Find<UI::Man>();
  ASSERT_NE(man, nullptr);
  Engine::AnimationState* state = man->Skeleton()->State();
  ASSERT_NE(state, nullptr);
  std::vector<std::pair<int, std::string>> idles;
  int seen = -1;
  for (int frame = 0; frame < 60 * 90 && man->DaijiCount() <= 21; ++frame) {
    if (man->DaijiCount() != seen) {
      seen = man->DaijiCount();
      idles.emplace_back(seen, state->GetCurrent(0)->name);
    }
    Frames(1);
  }
  ASSERT_GT(seen, 20);
  std::set<std::string> ordinary;
  for (const auto& [count, name] : idles) {
    if (count % 10 == 0) {
      EXPECT_EQ(name, "daiji4") << "idle " << count;
    } else {
      EXPECT_TRUE(name == "daiji2" || name == "daiji3") << "idle " << count << " is " << name;
      ordinary.insert(name);
    }
  }
  EXPECT_EQ(ordinary.size(), 2u) << "both ordinary idles turn up";
}

TEST_F(GameFixture, MascotCheersWhenTappedAndNoIdleCutsTheCheer) {
  Start("3");
  UI::Man* man = Find<UI::Man>();
  ASSERT_NE(man, nullptr);
  Engine::AnimationState* state = man->Skeleton()->State();
  const std::string board = Picture();
  Game().Tap(ScreenPoint(man->GetGameObject()));
  ASSERT_EQ(state->GetCurrent(0)->name, "xinfen1");
  EXPECT_TRUE(man->IsDoing());
  EXPECT_EQ(Picture(), board);

  // Whatever asks for an idle meanwhile, the cheer plays to its end.
  const float duration = state->GetCurrent(0)->duration;
  const float played = state->GetCurrent(0)->trackTime;
  man->ShowDaiji();
  man->ShowKun();
  EXPECT_EQ(state->GetCurrent(0)->name, "xinfen1");
  int frames = 0;
  while (state->GetCurrent(0)->name == "xinfen1" && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(static_cast<float>(frames) / 60.0f + played, duration - 0.02f);
  EXPECT_FALSE(man->IsDoing());
  const std::string next = state->GetCurrent(0)->name;
  EXPECT_TRUE(next.rfind("daiji", 0) == 0) << next;
}

TEST_F(GameFixture, OnlyVariantThreeHasTheMascot) {
  Start("2");
  EXPECT_EQ(Find<UI::Man>(), nullptr);
}

// ---- the light over the score plate ----

TEST_F(GameFixture, LightSweepsTheScorePlateEveryTwentySecondsUnlessHidden) {
  Start("3");
  UI::TopMask* mask = Find<UI::TopMask>();
  ASSERT_NE(mask, nullptr);
  GameObject* light = mask->lightEff.Get();
  EXPECT_EQ(mask->Sweeps(), 1) << "the first sweep runs on the plate's first frame";
  int frames = 0;
  while (mask->Sweeps() == 1 && frames < 60 * 25) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(mask->Sweeps(), 2);
  EXPECT_NEAR(Game().GameSeconds(), UI::TopMask::IntervalTime, 0.1) << "the second sweep comes 20 s after the first";
  const float restX = light->Position().x;
  EXPECT_LT(restX, -250.0f) << "it starts off the plate's left edge";
  RunFor(UI::TopMask::MoveTime + 1.5);
  EXPECT_NEAR(light->Position().x, -restX, 5.0f) << "it crosses to the same distance past the other side";
  EXPECT_FLOAT_EQ(light->GetComponent<Engine::Image>()->Alpha(), 0.0f);
  const int first = 1;
  mask->HideLight();
  RunFor(UI::TopMask::IntervalTime);
  EXPECT_EQ(mask->Sweeps(), first + 1);
  EXPECT_FALSE(light->ActiveSelf());
  mask->ShowLight();  // the next sweep falls inside the 5 s wait and is skipped
  RunFor(UI::TopMask::IntervalTime);
  EXPECT_EQ(mask->Sweeps(), first + 2);
}

// ---- the sky ----

float Turned(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 0.0f) d -= 360.0f;
  return d;
}

TEST_F(GameFixture, MoonTurnsOnceIn40SecondsInVariantThree) {
  Start("3");
  GameObject* moon = Find<UI::MoonGroup>()->moon.Get();
  ASSERT_NE(moon, nullptr);
  EXPECT_FLOAT_EQ(UI::MoonGroup::TurnSeconds(), 40.0f);
  const float r0 = moon->LocalRotation();
  RunFor(10.0);
  EXPECT_NEAR(Turned(r0, moon->LocalRotation()), -90.0f, 0.5f);
}

// The slow moon moves in visible steps only (3 a second), so most frames need no redraw.
TEST_F(GameFixture, MoonTurnsOnceIn240SecondsInTheOtherVariants) {
  Start("1");
  GameObject* moon = Find<UI::MoonGroup>()->moon.Get();
  ASSERT_NE(moon, nullptr);
  const float r0 = moon->LocalRotation();
  std::set<float> angles;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    angles.insert(moon->LocalRotation());
  }
  EXPECT_LE(angles.size(), 4u);
  EXPECT_GE(angles.size(), 2u);
  RunFor(59.0);
  EXPECT_NEAR(Turned(r0, moon->LocalRotation()), -90.0f, 0.5f);
}

// Half an hour of sky: stars come back to the pool of two and it never grows; now and then
// two fly at once.
TEST_F(GameFixture, DriftingStarsReturnToTheirPoolWhichNeverGrows) {
  Start("2");
  UI::MeteorGroup* group = Find<UI::MeteorGroup>();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->Pool(), nullptr);
  int most = 0, secondsLanded = 0, wasFlying = group->Flying();
  for (int step = 0; step < 30 * 60 * 4; ++step) {
    Game().World().Step(0.25);
    const int flying = group->Flying();
    ASSERT_EQ(group->Pool()->IdleCount() + flying, 2) << "after " << step / 4 << " s";
    most = std::max(most, flying);
    if (flying < wasFlying) ++secondsLanded;  // a lead star lands and the next starts in one step
    wasFlying = flying;
  }
  EXPECT_EQ(most, 2) << "a second star flew beside the first at least once";
  EXPECT_GT(secondsLanded, 5);
}

TEST_F(GameFixture, QuickStarIsOneStarFlyingAgainAndAgain) {
  Start("3");
  UI::MeteorGroup3* group = Find<UI::MeteorGroup3>();
  ASSERT_NE(group, nullptr);
  GameObject* star = group->meteorEff.Get();
  int flights = 0;
  Engine::Vec3 last = star->LocalPosition();
  for (int step = 0; step < 10 * 60 * 10; ++step) {
    Game().World().Step(0.1);
    const Engine::Vec3 p = star->LocalPosition();
    // A new flight starts over the top or right edge, far up and right of where the last ended.
    if (p.x > last.x + 200.0f) {
      ++flights;
      EXPECT_GE(std::max(p.y - Constant::ScreenHeight / 2.0f, p.x - Constant::ScreenWidth / 2.0f), 99.0f);
      const float t = star->LocalScale().x;
      EXPECT_TRUE(t >= 0.2f && t <= 1.0f) << t;
    }
    last = p;
    ASSERT_EQ(group->GetGameObject()->ChildCount(), 1);
  }
  EXPECT_GT(flights, 30);
}

// A star wholly behind the board's opaque panel is left out of the frame (nothing of it could
// show); one that reaches past the panel's edge or its rounded corners is drawn.
TEST_F(GameFixture, StarsBehindTheBoardAreNotDrawn) {
  Start("3");
  UI::MeteorGroup3* group = Find<UI::MeteorGroup3>();
  ASSERT_NE(group, nullptr);
  GameObject* star = group->meteorEff.Get();
  GameObject* board = group->hiddenBehind.Get();
  ASSERT_TRUE(star && board);
  Engine::Tween::Kill(star);
  star->SetLocalScale({0.5f, 0.5f, 0.5f});
  const Engine::Vec3 middle = board->Position();
  const float edge = board->Size().x / 2.0f;
  const std::pair<float, bool> cases[] = {{0.0f, false}, {edge - 150.0f, false}, {edge - 60.0f, true}, {edge + 200.0f, true}};
  for (const auto& [dx, drawn] : cases) {
    star->SetPosition({middle.x + dx, middle.y, 0.0f});
    Frames(1);
    EXPECT_EQ(star->GetComponent<Engine::Image>()->Enabled(), drawn) << "star " << dx << " right of the board's middle";
  }
}

// A look per band of four levels, both pictures wrapping around on their own.
TEST_F(GameFixture, SkyLookFollowsTheLevelBand) {
  Start("3");
  UI::BgGroupEff* sky = Find<UI::BgGroupEff>();
  ASSERT_NE(sky, nullptr);
  auto shown = [](const Engine::Ref<GameObject>& go) {
    return go->GetComponent<Engine::Image>()->GetSprite()->Name();
  };
  const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {11, 2}, {12, 3}, {19, 4}, {20, 0}, {25, 1}};
  for (const auto& [level, band] : cases) {
    sky->UpdateEffByLevel(level);
    EXPECT_EQ(shown(sky->bg), "Images3/Bg/bg_" + std::to_string(band)) << "level index " << level;
    EXPECT_EQ(shown(sky->moon), "Images3/Bg/moon_" + std::to_string(band)) << "level index " << level;
  }
}

TEST_F(GameFixture, WithTheLevelExtrasOnARestoredRoundShowsItsLevelsSky) {
  Open();
  Blocks::InitData();
  int score = 0;  // the first score of level 7, in the second band
  while (Blocks::UpdateLevelByScore(score) < 7) score += 10;
  SaveBoard({{2, 1, 0, 0, 0, 0}, {1, 3, 4, 0, 0, 0}}, score, score);
  Constant::LevelUpOtherEffSwitch = true;
  Start("3");
  ASSERT_EQ(Blocks::CurLevel(), 7);
  UI::BgGroupEff* sky = Find<UI::BgGroupEff>();
  EXPECT_EQ(sky->bg->GetComponent<Engine::Image>()->GetSprite()->Name(), "Images3/Bg/bg_1");
}

// The level-up's extras give the sky the new level's look; without them the sky keeps its first.
TEST_F(GameFixture, LevelUpChangesTheSkyOnlyWithTheLevelExtras) {
  Start("3");
  auto* effects = UI::SceneScripts::Get<UI::EffectController>();
  UI::BgGroupEff* sky = Find<UI::BgGroupEff>();
  ASSERT_TRUE(effects && sky);
  auto shown = [&] { return sky->bg->GetComponent<Engine::Image>()->GetSprite()->Name(); };
  Blocks::SetCurLevel(9);
  effects->ShowLevelUpEff(9);
  EXPECT_EQ(shown(), "Images3/Bg/bg_0");
  Constant::LevelUpOtherEffSwitch = true;
  effects->ShowLevelUpEff(9);
  EXPECT_EQ(shown(), "Images3/Bg/bg_2") << "level 9 is in the third band";
  EXPECT_EQ(sky->moon->GetComponent<Engine::Image>()->GetSprite()->Name(), "Images3/Bg/moon_2");
}

// Watching the sky (stars and mascot drawing their own numbers) never changes the rows that
// come next: they depend on the seed and the moves alone.
TEST_F(GameFixture, RowsToComeDoNotDependOnHowLongTheSkyWasWatched) {
  auto rowsAfterAMove = [](double watch) {
    App::HeadlessGameOptions options;
    options.variant = "3";
    options.seed = DefaultSeed;
    App::HeadlessGame game(options);
    EXPECT_TRUE(game.Start());
    game.RunFor(watch);
    const auto moves = App::LegalMoves();
    EXPECT_FALSE(moves.empty());
    if (moves.empty()) return std::string();
    EXPECT_TRUE(game.PlayMove(moves.front()[2], moves.front()[0]));
    std::string rows;
    for (const auto& row : App::HeadlessGame::Game()->ReadyBlocksData()) {
      for (const auto& block : row) {
        for (int v : *block) rows += std::to_string(v) + ",";
      }
      rows += "|";
    }
    return rows + Picture();
  };
  const std::string quick = rowsAfterAMove(3.0);
  EXPECT_FALSE(quick.empty());
  EXPECT_EQ(rowsAfterAMove(95.0), quick);
}

}  // namespace
}  // namespace E2E

namespace E2E {
namespace {

// Pictures to look at (SLIDESTACK_SHOT_DIR=/tmp tests_game --gtest_also_run_disabled_tests
// --gtest_filter='*ChromeScreenshots*'): the tips, the mascot's reactions, each level band's
// sky in variant "3", and variant "1"'s sky with a drifting star.
class ChromeShots : public GameFixture {};

TEST_F(ChromeShots, DISABLED_ChromeScreenshots) {
  draws = true;
  SaveBoard({{2, 1, 0, 0, 2, 0}, {1, 3, 4, 0, 0, 0}, {3, 2, 8, 0, 0, 0}, {2, 5, 19, 4, 0, 0}, {4, 4, 26, 0, 0, 0}});
  Start("3");
  auto* effects = UI::SceneScripts::Get<UI::EffectController>();
  ASSERT_NE(effects, nullptr);
  effects->ShowIceTipEff(ViewAt(0));
  RunFor(1.0);
  Screenshot("chrome_tip_ice_low_3");
  Game().DismissTips();
  effects->ShowStoneTipEff(ViewAt(Blocks::GetHangNum() * 8 - 8 + 2) ? ViewAt(Blocks::GetHangNum() * 8 - 8 + 2) : ViewAt(19));
  RunFor(1.0);
  Screenshot("chrome_tip_stone_3");
  Game().DismissTips();

  UI::Man* man = Find<UI::Man>();
  ASSERT_NE(man, nullptr);
  const std::pair<const char*, double> poses[] = {{"daiji4", 0.55}, {"xinfen1", 0.3}, {"kun", 1.6},
                                                  {"jusang", 1.2},  {"newbest", 0.45}, {"daiji3", 0.6}};
  for (const auto& [name, at] : poses) {
    man->ShowAnimByName(name);
    RunFor(at);
    Screenshot(std::string("chrome_mascot_") + name);
  }
  UI::BgGroupEff* sky = Find<UI::BgGroupEff>();
  for (int band = 0; band < UI::BgGroupEff::Bands; ++band) {
    sky->UpdateEffByLevel(band * UI::BgGroupEff::LevelsPerBand);
    RunFor(1.5);
    Screenshot("chrome_sky_" + std::to_string(band) + "_3");
  }
  RunFor(UI::TopMask::IntervalTime - 9.0 - 0.5 + 1.5);  // in the middle of a light sweep
  Screenshot("chrome_light_sweep_3");
}

TEST_F(ChromeShots, DISABLED_ChromeScreenshotsVariantOne) {
  draws = true;
  Start("1");
  UI::MeteorGroup* group = Find<UI::MeteorGroup>();
  ASSERT_NE(group, nullptr);
  // Wait for a star over the top band, where the sky shows.
  for (int i = 0; i < 60 * 120; ++i) {
    Frames(1);
    bool visible = false;
    for (const auto& child : group->GetGameObject()->Children()) {
      const Engine::Vec3 p = child->LocalPosition();
      if (child->ActiveSelf() && p.y > 620.0f && p.y < 920.0f && p.x > -500.0f && p.x < 500.0f) visible = true;
    }
    if (visible) break;
  }
  Screenshot("chrome_sky_drift_1");
}

}  // namespace
}  // namespace E2E
