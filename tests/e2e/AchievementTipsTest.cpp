// The achievement tips on the real game screen: what a turn announces ("COMBO TIMES" at combos
// 2, 4 and 7, "SKILLFUL MOVES" at 5, 10 and 20 "C" clears, "KEEP SCORING" at a scoring run that
// sets the round's record at 5, 8 or 10), the banners one after another with their timings,
// and where no banner exists (switch off, the earlier layouts).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/Constant.h"
#include "dialogs/AchievementTips.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/SceneScripts.h"
#include "GameFixture.h"

namespace E2E {
namespace {

using Models::Constant;
using UI::AchievementTips;

constexpr double Frame = 1.0 / 60.0;

// One drag of D (posIndex 38) one column left clears five rows in two steps. D fills row 4,
// so A, B and C drop down column 7 into rows 2, 3 and 4: three rows in the first step (combo
// 2, D in a cleared row: 2 "C" clears). Then E and F fall through the emptied rows into the
// gaps of rows 0 and 1 at column 3: two rows in the second step (combo 4).
const BlockRecords Cascade = {
    {3, 1, 0, 0, 0, 0},  {4, 2, 4, 0, 0, 0},                       // row 0: gap at column 3
    {3, 3, 8, 0, 0, 0},  {4, 4, 12, 0, 0, 0},                      // row 1: gap at column 3
    {4, 5, 16, 0, 0, 0}, {3, 1, 20, 0, 0, 0},                      // row 2: 0..6
    {4, 2, 24, 0, 0, 0}, {3, 3, 28, 0, 0, 0},                      // row 3: 0..6
    {3, 4, 32, 0, 0, 0}, {2, 5, 35, 0, 0, 0}, {2, 1, 38, 0, 0, 0},  // row 4: gap at column 5, D at 6..7
    {1, 2, 47, 0, 0, 0}, {1, 3, 55, 0, 0, 0}, {1, 4, 63, 0, 0, 0},  // A, B, C on D
    {1, 5, 43, 0, 0, 0}, {1, 1, 51, 0, 0, 0},                      // E, F over column 3
};
constexpr int CascadeFrom = 38, CascadeColumns = -1;

// Row 0 lacks column 7; five single blocks stand on each other in column 6 above it. Each turn
// the lowest single slides into column 7 and falls to row 0, which clears; the next rising
// row is again columns 0..6, so the same drag scores again, five turns running.
const BlockRecords Tower = {
    {4, 1, 0, 0, 0, 0}, {3, 2, 4, 0, 0, 0},
    {1, 3, 14, 0, 0, 0}, {1, 4, 22, 0, 0, 0}, {1, 5, 30, 0, 0, 0}, {1, 1, 38, 0, 0, 0}, {1, 2, 46, 0, 0, 0},
};
const std::vector<BlockRecords> TowerRows(6, BlockRecords{{4, 3, 0, 0, 0, 0}, {3, 4, 4, 0, 0, 0}});
constexpr int TowerFrom = 14, TowerColumns = 1;

struct Shown {
  std::string title, num;
  double from = 0.0, to = 0.0;  // game seconds it was on screen
};

class AchievementTipsTest : public GameFixture {
 protected:
  // The titles below are the English ones ("COMBO TIMES", ...).
  void SetUp() override {
    GameFixture::SetUp();
    language = Other::Language::English;
  }
  static AchievementTips* Tips() { return UI::SceneScripts::Get<AchievementTips>(); }

  static std::string TextAt(Engine::GameObject* board, const char* path) {
    Engine::GameObject* go = board->FindChild(path);
    return go && go->GetComponent<Engine::Text>() ? go->GetComponent<Engine::Text>()->GetText() : "";
  }

  // The achievements on: the layout's own settings have run, the start-up has not.
  static std::function<void()> SwitchOn() {
    return [] { Constant::AchievementSwitch = true; };
  }

  // Steps `seconds`, writing down every banner on screen, and checking each one on its way:
  // in place 0.5 s after it appeared, with "ok" sounding and its bar full 0.5 s later.
  // `each` runs every frame with the seconds watched so far.
  std::vector<Shown> Watch(double seconds, const std::function<void(double)>& each = {}) {
    std::vector<Shown> shown;
    const double start = Engine::Time::GameTime();
    while (Engine::Time::GameTime() < start + seconds) {
      Frames(1);
      if (each) each(Engine::Time::GameTime() - start);
      AchievementTips* tips = Tips();
      Engine::GameObject* board = tips ? tips->ShowingBoard() : nullptr;
      if (!board) continue;
      const double now = Engine::Time::GameTime();
      if (tips->ShownCount() != _seen) {
        _seen = tips->ShownCount();
        shown.push_back({TextAt(board, "title"), TextAt(board, "num"), now, now});
        _checkedArrival = _checkedBar = false;
      }
      if (shown.empty()) continue;  // on screen before this watch; its own watch saw it
      Shown& s = shown.back();
      s.to = now;
      const double age = now - s.from;
      if (!_checkedArrival && age >= AchievementTips::SlideTime + 2 * Frame) {
        _checkedArrival = true;
        EXPECT_NEAR(board->LocalPosition().x, 0.0f, 0.01f) << s.title << " has not arrived";
        EXPECT_TRUE(OkSounds()) << "no \"ok\" when " << s.title << " arrived";
      }
      if (!_checkedBar && age >= AchievementTips::SlideTime + AchievementTips::OkFillTime + 2 * Frame) {
        _checkedBar = true;
        EXPECT_NEAR(board->FindChild("bg/ok")->Size().x, 436.0f, 0.01f) << "the bar of " << s.title;
      }
    }
    return shown;
  }

  // A source of the game's audio host plays the clip "ok".
  static bool OkSounds() {
    Engine::GameObject* host = UI::SceneScripts::GamePlayObject();
    if (!host) return false;
    for (auto* source : host->GetComponents<Engine::AudioSource>()) {
      if (source->IsPlaying() && source->Clip() && source->Clip()->Name().ends_with("ok")) return true;
    }
    return false;
  }

 private:
  int _seen = 0;  // banners come on counted from the scene's start
  bool _checkedArrival = false, _checkedBar = false;
};

TEST_F(AchievementTipsTest, ThreeTipsOfOneMoveShowOneAfterAnother) {
  draws = getenv("SLIDESTACK_SHOT_DIR") != nullptr;
  StartWith(Cascade, StackingRows(2), 0, "3", SwitchOn());
  Status().clearTypeC = 3;  // two more make 5
  StartTurn(CascadeFrom, CascadeColumns);
  const double released = Engine::Time::GameTime();
  bool shot = false;
  const std::vector<Shown> shown = Watch(8.6, [&](double t) {
    if (shot || t < 4.0) return;
    shot = true;
    Screenshot("tips_skillful_moves");
  });

  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "COMBO TIMES");
  EXPECT_EQ(shown[0].num, "2");
  EXPECT_EQ(shown[1].title, "SKILLFUL MOVES");
  EXPECT_EQ(shown[1].num, "5");
  EXPECT_EQ(shown[2].title, "COMBO TIMES");
  EXPECT_EQ(shown[2].num, "4");
  EXPECT_LT(shown[0].from - released, 1.0) << "the first comes with the first clear's score";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // 0.5 s in, 1.5 s held, 0.5 s out.
    EXPECT_NEAR(shown[i].to - shown[i].from, 2.5, 2 * Frame) << shown[i].title << " " << shown[i].num;
    if (i > 0) {
      EXPECT_NEAR(shown[i].from, shown[i - 1].to, 2 * Frame) << "the next one follows at once";
    }
  }
  EXPECT_TRUE(Status().Combo2Tip);
  EXPECT_TRUE(Status().Combo4Tip);
  EXPECT_FALSE(Status().Combo7Tip);
  EXPECT_FALSE(Tips()->IsShowingTip());
  EXPECT_TRUE(Tips()->Queue().empty());
}

struct NoBanner {
  const char* name;
  const char* variant;
  bool switchOn;  // turned on after the layout's own settings
};

class AchievementTipsNoBannerTest : public AchievementTipsTest, public ::testing::WithParamInterface<NoBanner> {};

// The same cascade announces nothing where no banner exists, and the round still counts the
// combo tips as due (they are not offered again later in the round).
TEST_P(AchievementTipsNoBannerTest, TheCascadeShowsNothing) {
  const NoBanner& c = GetParam();
  StartWith(Cascade, StackingRows(2), 0, c.variant, c.switchOn ? SwitchOn() : std::function<void()>{});
  ASSERT_EQ(Constant::AchievementSwitch, c.switchOn || std::string(c.variant) == "2") << "the layout's own switch";
  Status().clearTypeC = 3;
  StartTurn(CascadeFrom, CascadeColumns);
  EXPECT_TRUE(Watch(4.0).empty());
  EXPECT_TRUE(Tips()->Queue().empty());
  EXPECT_EQ(Status().clearTypeC, 5);
  EXPECT_TRUE(Status().Combo4Tip);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AchievementTipsNoBannerTest,
                         ::testing::Values(NoBanner{"SwitchOffInVariant3", "3", false},
                                           NoBanner{"Variant2HasNoBanner", "2", false},
                                           NoBanner{"Variant1HasNoBannerEvenSwitchedOn", "1", true}),
                         [](const ::testing::TestParamInfo<NoBanner>& info) { return std::string(info.param.name); });

struct Streak {
  const char* name;
  int record;  // the round's best scoring run before the five turns
  std::vector<std::string> announced;
};

class AchievementTipsStreakTest : public AchievementTipsTest, public ::testing::WithParamInterface<Streak> {};

// Five scoring turns in a row: "KEEP SCORING" 5 only when the run sets the round's record.
TEST_P(AchievementTipsStreakTest, KeepScoringOnlyOnANewRecord) {
  const Streak& c = GetParam();
  StartWith(Tower, TowerRows, 0, "3", SwitchOn());
  Status().StepScore = c.record;
  std::vector<std::string> announced;
  for (int turn = 1; turn <= 5; ++turn) {
    PlayDrag(TowerFrom, TowerColumns);
    ASSERT_EQ(Screen().StepScore(), turn) << "turn " << turn << " did not score\n" << Picture();
    for (const Shown& s : Watch(turn == 5 ? 3.0 : 0.1)) announced.push_back(s.title + " " + s.num);
  }
  EXPECT_EQ(announced, c.announced);
  EXPECT_EQ(Status().StepScore, std::max(c.record, 5));
}

INSTANTIATE_TEST_SUITE_P(Records, AchievementTipsStreakTest,
                         ::testing::Values(Streak{"NewRecord", 0, {"KEEP SCORING 5"}},
                                           Streak{"RecordAlreadyFive", 5, {}}),
                         [](const ::testing::TestParamInfo<Streak>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace E2E
