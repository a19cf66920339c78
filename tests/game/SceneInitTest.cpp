/*
 * Boots the scene component on a small hand-built canvas and checks what it leaves in the static
 * Constant values: empty-cell ranges, cell size, variant switches, level texts and screen
 * measures. Boot sets the screen, fills the component's fields and closes the build; the tests
 * then read Constant directly. Because that state is static, Reset has to run between two boots in
 * one test as well as around each test. Remote switches and designer overrides must be set before
 * Boot, while ApplyLevelTexts is called again after a language change.
 */
#include <gtest/gtest.h>

#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "services/ManagerAudio.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasScaler.h"
#include "game/SceneInit.h"
#include "game/SceneScripts.h"
#include "util/Texts.h"

namespace {

using Models::Constant;

class SceneInitTest : public ::testing::Test {
 protected:
  // The in-memory store is put in place before Reset and removed only after it in TearDown, so the
  // resets always run with a store present.
  void SetUp() override {
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
    Reset();
  }
  void TearDown() override {
    Reset();
    Engine::SettingsStore::SetCurrent(nullptr);
    Engine::Screen::ResetState();
  }
  // Touches static state only and leaves the world alone. Tests also call it between two boots, so
  // that a value left by the first variant can't satisfy a check on the second.
  static void Reset() {
    Constant::ResetState();
    Models::ConstantSettings::ResetState();
    Constant::GameStatusData.reset();
    Constant::AFData.reset();
    Models::Player::ResetState();
    Manager::ManagerLocalData::ResetState();
    MyApp::Utils::PlayerPrefsX::ResetState();
    Manager::ManagerAudio::ResetState();
    UI::SceneScripts::ResetState();
    // The level texts below are the English ones; the Chinese ones are checked on their own.
    Other::Texts::ResetState();
    Other::Texts::SetLanguage(Other::Language::English);
  }
  // A canvas with the bootstrap, made on a screen of w x h pixels.
  UI::SceneInit* Boot(int w, int h, const std::string& variant, std::array<int, 3> empty = {6, 3, 2}) {
    // The size is set before the canvas exists, so the scale and screen values are worked out from
    // this screen and not from an earlier one.
    Engine::Screen::SetSize(w, h);
    _world.BeginBuild();
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    auto* init = canvas->AddComponent<UI::SceneInit>();
    // The variant and weights are assigned before EndBuild; the bootstrap has to find them filled
    // in, or each test would see the same defaults.
    init->sceneVersion = variant;
    init->emptyBlock1 = empty[0];
    init->emptyBlock2 = empty[1];
    init->emptyBlock3 = empty[2];
    Engine::GameObject::Create("GamePlayDialog", canvas);
    _world.EndBuild();
    return init;
  }
  Engine::World _world;
};

// The weights 6, 3 and 2 add up to 11, so their shares are about 54.5, 27.3 and 18.2 percent; the
// running bounds land on 55, 82 and 100, each range starting where the last one ends.
TEST_F(SceneInitTest, DefaultsGiveTheEmptyCellRangesCellsOf116AndVariantThreeSwitches) {
  // Switched on beforehand, so the false expected below shows that the boot itself turned it off.
  Constant::SpecialRainbowSwitch = true;
  Boot(1080, 1920, "3");
  ASSERT_TRUE(Constant::EmptyBlockRate[0] && Constant::EmptyBlockRate[1] && Constant::EmptyBlockRate[2]);
  EXPECT_EQ(*Constant::EmptyBlockRate[0], (std::array<int, 2>{0, 55}));
  EXPECT_EQ(*Constant::EmptyBlockRate[1], (std::array<int, 2>{55, 82}));
  EXPECT_EQ(*Constant::EmptyBlockRate[2], (std::array<int, 2>{82, 100}));
  EXPECT_EQ(Constant::BlockWidth, 116);
  // The edges are whole cells from the centre: 4 x 116 = 464 to the left and 5 x 116 = 580 down.
  EXPECT_EQ(Constant::BlockGroupEdgeLeft, -464);
  EXPECT_EQ(Constant::BlockGroupEdgeBottom, -580);
  EXPECT_EQ(Constant::LevelText, "Lv. ");
  EXPECT_FALSE(Constant::SpecialRainbowSwitch);
  EXPECT_EQ(Constant::SpecialGoldClearTime, 0.0f);
  EXPECT_EQ(Constant::LevelUpEffVersion, "3");
  EXPECT_NE(UI::SceneScripts::GamePlayObject(), nullptr);
  EXPECT_TRUE(Constant::GameStatusData);
}

TEST_F(SceneInitTest, VariantsTwoAndOneAndAnUnknownOne) {
  Boot(1080, 1920, "2");
  EXPECT_EQ(Constant::SceneVersion, "2");
  EXPECT_TRUE(Constant::AchievementSwitch);
  EXPECT_EQ(Constant::LevelUpEffVersion, "1");
  EXPECT_EQ(Constant::LevelText, "Lv.");
  Reset();
  Boot(1080, 1920, "1");
  EXPECT_EQ(Constant::SceneVersion, "1");
  EXPECT_FALSE(Constant::AchievementSwitch);
  EXPECT_EQ(Constant::SpecialGoldClearTime, 0.3f);
  Reset();
  // A variant that isn't known ends up as "3", and SceneVersion holds the replacement, not the
  // text that was asked for.
  Boot(1080, 1920, "7");
  EXPECT_EQ(Constant::SceneVersion, "3");
}

// The level name's prefix and the level-up banner's in the player's language, again after a
// switch; a designer's own prefix wins over both languages.
TEST_F(SceneInitTest, LevelTextsFollowTheLanguageAndADesignerOverrideStays) {
  Other::Texts::SetLanguage(Other::Language::Chinese);
  Boot(1080, 1920, "3");
  EXPECT_EQ(Constant::LevelText, "等级 ");
  EXPECT_EQ(Constant::LevelUpText, "升级 ");
  Other::Texts::SetLanguage(Other::Language::English);
  UI::SceneInit::ApplyLevelTexts();
  EXPECT_EQ(Constant::LevelText, "Lv. ");
  EXPECT_EQ(Constant::LevelUpText, "LEVEL UP ");

  Reset();
  // Only LevelText is overridden; LevelUpText keeps following the language, as the last check
  // shows.
  Models::ConstantSettings::SetDesignerOverrides({{"LevelText", "Round "}});
  Boot(1080, 1920, "2");
  EXPECT_EQ(Constant::LevelText, "Round ");
  Other::Texts::SetLanguage(Other::Language::Chinese);
  UI::SceneInit::ApplyLevelTexts();
  EXPECT_EQ(Constant::LevelText, "Round ");
  EXPECT_EQ(Constant::LevelUpText, "升级 ");
}

// Remote configuration first, then what the variant sets for itself, then designer overrides.
TEST_F(SceneInitTest, SwitchLayersRemoteThenVariantThenDesigner) {
  using Models::ConstantSettings;
  ConstantSettings::SetRemoteSwitch("AchievementSwitch", true);
  ConstantSettings::SetRemoteSwitch("B421Switch", true);
  Boot(1080, 1920, "3");
  EXPECT_FALSE(Constant::AchievementSwitch) << "variant 3 keeps its achievements off";
  EXPECT_TRUE(Constant::B421Switch);

  Reset();
  ConstantSettings::SetRemoteSwitch("B421Switch", true);
  // Of these four entries two survive: NoSuchConstant names no constant, and B43221Switch is given
  // a number where a bool is needed. Hence the size of 2 below.
  ConstantSettings::SetDesignerOverrides(
      {{"AchievementSwitch", true}, {"B421Switch", false}, {"NoSuchConstant", 1}, {"B43221Switch", 1}});
  Boot(1080, 1920, "3");
  EXPECT_TRUE(Constant::AchievementSwitch) << "a designer override comes after the variant";
  EXPECT_FALSE(Constant::B421Switch) << "and after the remote configuration";
  EXPECT_FALSE(Constant::B43221Switch) << "a value of the wrong kind is dropped";
  EXPECT_EQ(ConstantSettings::DesignerOverrides().size(), 2u);
}

// dragDelta is canvas units per screen pixel; match is the scaler's choice, 0 for width and 1 for
// height.
struct ScreenCase {
  int w, h;
  float dragDelta;
  bool tall;
  float match;
};

class SceneInitScreen : public SceneInitTest, public ::testing::WithParamInterface<ScreenCase> {};

// The screen size in canvas units is pixels times the drag scale: 540 x 960 at 2.0 gives 1080 x
// 1920, and 1080 x 2400 at 1.0 stays as it is.
TEST_P(SceneInitScreen, DragScaleAndScreenSizeInCanvasUnits) {
  const ScreenCase& c = GetParam();
  UI::SceneInit* init = Boot(c.w, c.h, "3");
  EXPECT_FLOAT_EQ(Constant::DragDelta, c.dragDelta);
  EXPECT_EQ(Constant::IsDeviceSoHeight, c.tall);
  EXPECT_FLOAT_EQ(init->GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(), c.match);
  EXPECT_FLOAT_EQ(Constant::ScreenWidth, c.dragDelta * static_cast<float>(c.w));
  EXPECT_FLOAT_EQ(Constant::ScreenHeight, c.dragDelta * static_cast<float>(c.h));
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneInitScreen,
                         ::testing::Values(ScreenCase{540, 960, 2.0f, false, 0.0f},     // the reference shape
                                           ScreenCase{1200, 1920, 1.0f, false, 1.0f},   // wider: height decides
                                           ScreenCase{1080, 2400, 1.0f, true, 0.0f}));  // a tall phone

// Weights that add up to zero have no shares, so the first range is again the 0 to 55 that 6, 3
// and 2 give.
TEST_F(SceneInitTest, UnusableEmptyCellWeightsFallBackToTheDefaults) {
  Boot(1080, 1920, "3", {0, 0, 0});
  ASSERT_TRUE(Constant::EmptyBlockRate[0]);
  EXPECT_EQ(*Constant::EmptyBlockRate[0], (std::array<int, 2>{0, 55}));
}

}  // namespace
