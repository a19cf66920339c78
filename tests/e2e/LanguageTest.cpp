// One language at a time: which one a game starts in (the command line, the player's stored
// choice, the system language), that every screen and dialog of a round speaks only that one
// (texts and word pictures), and that a switch while playing re-texts what is open in place
// and is remembered.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameFixture.h"
#include "board/Constant.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/Achievement.h"
#include "dialogs/AchievementTips.h"
#include "dialogs/B43221Dialog.h"
#include "dialogs/SecondChanceDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/SpecialGoldDialog.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Language.h"
#include "game/MenuGroup.h"
#include "game/SceneScripts.h"
#include "game/ScoreGroup.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/utils/AdsController.h"
#include "platform/utils/PlatformScenes.h"
#include "platform/utils/SdkProxyController.h"
#include "services/LocalText.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

namespace {

using Manager::ManagerDialog;
using Other::Language;
using Other::Texts;

// The word pictures that have a Chinese form (path + "_zh") in the art's manifest.
const std::set<std::string>& WordPictures() {
  static const std::set<std::string> words = [] {
    std::ifstream in(std::string(SLIDESTACK_ASSET_DIR) + "/Images3/manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::set<std::string> all, out;
    for (const auto& sprite : manifest.at("sprites")) all.insert(sprite.at("path").get<std::string>());
    for (const std::string& path : all) {
      if (all.count(path + "_zh")) out.insert(path);
    }
    return out;
  }();
  return words;
}

// The text without its rich-text tags.
std::string Plain(const std::string& text) {
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

bool HasLatinLetter(const std::string& s) {
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

// Any Han character or full-width sign (every such code point is three bytes from E2 80 on).
bool HasCjk(const std::string& s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const auto d = static_cast<unsigned char>(s[i + 1]);
    if (c >= 0xE3 && c <= 0xEF) return true;           // U+3000 and up: CJK, full-width forms
    if (c == 0xE2 && d >= 0xBA) return true;           // U+2E80..U+2FFF: radicals
  }
  return false;
}

std::string SpriteName(const Engine::Image* image) {
  const auto& sprite = image->GetSprite();
  std::string name = sprite ? sprite->Name() : std::string();
  if (const auto dot = name.rfind(".svg"); dot != std::string::npos) name.resize(dot);
  return name;
}

// Every text and picture of the world that is shown (or about to be: a banner fading in) is
// in `language`: a Chinese screen has no Latin letter, an English one no Chinese character,
// and no word picture of the other language. Numbers, signs and the empty text are in both.
void ExpectOneLanguage(Engine::World& world, Language language, const std::string& where) {
  int texts = 0;
  for (Engine::Text* text : world.FindObjectsOfType<Engine::Text>()) {
    if (!text->Enabled()) continue;
    const std::string shown = Plain(text->GetText());
    // A file path is in no language (the privacy page names the save file).
    if (shown.empty() || shown.front() == '/') continue;
    ++texts;
    const std::string path = text->GetGameObject()->Name() + " \"" + shown + "\" (" + where + ")";
    if (language == Language::Chinese) EXPECT_FALSE(HasLatinLetter(shown)) << "English on a Chinese screen: " << path;
    else EXPECT_FALSE(HasCjk(shown)) << "Chinese on an English screen: " << path;
  }
  EXPECT_GT(texts, 0) << where;
  for (Engine::Image* image : world.FindObjectsOfType<Engine::Image>()) {
    const std::string name = SpriteName(image);
    for (const std::string& word : WordPictures()) {
      if (name.find(word) == std::string::npos) continue;
      const bool chinese = name.size() >= 3 && name.compare(name.size() - 3, 3, "_zh") == 0;
      EXPECT_EQ(chinese, language == Language::Chinese)
          << image->GetGameObject()->Name() << " shows " << name << " (" << where << ")";
    }
  }
}

class LanguageTest : public E2E::GameFixture {
 protected:
  // Looks at the screen as it is: one language, and a picture when screenshots are asked for.
  void Look(const std::string& what) {
    const std::string where = std::string(Texts::Code(Texts::Current())) + "-v" + _variant + "-" + what;
    ExpectOneLanguage(Game().World(), Texts::Current(), where);
    Screenshot("lang-" + where);
  }
  // achievements: the tips over the board on (variant 3 turns them off by itself).
  void StartIn(Language l, const std::string& variant, bool achievements = false) {
    draws = std::getenv("SLIDESTACK_SHOT_DIR") != nullptr;
    language = l;
    _variant = variant;
    Start(variant, [achievements] {
      if (achievements) Models::Constant::AchievementSwitch = true;
    });
    MyApp::Utils::PlatformScenes::EnsurePlatformObjects();
    RunFor(1.0);
  }
  Engine::GameObject* OpenDialog(const char* name, const std::string& templateName) {
    if (!ManagerDialog::IsExistDialogRes(name)) ManagerDialog::AddDialog(name, templateName);
    Engine::GameObject* dialog = ManagerDialog::CreateDialog(name);
    RunFor(0.6);
    return dialog;
  }
  static UI::EffectController* Effects() { return UI::SceneScripts::Get<UI::EffectController>(); }
  UI::MenuGroup* Menu() {
    Engine::GameObject* go = Screen().menuGroup.Get();
    return go ? go->GetComponent<UI::MenuGroup>() : nullptr;
  }
  // The first block view on the board.
  UI::BlockItem* AnyBlock() {
    for (int i = 0; i < 80; ++i) {
      if (UI::BlockItem* item = ViewAt(i)) return item;
    }
    return nullptr;
  }

  // The screens and dialogs every variant has.
  void WalkCommon() {
    Look("game");
    UI::EffectController* effects = Effects();
    ASSERT_NE(effects, nullptr);
    effects->ShowIceTipEff(AnyBlock());
    RunFor(0.5);
    Look("ice-tip");
    Game().DismissTips();
    effects->ShowStoneTipEff(AnyBlock());
    RunFor(0.5);
    Look("stone-tip");
    Game().DismissTips();

    effects->ShowLevelUpEff(12);
    effects->ShowNewBestEff();
    effects->ShowComboEff(3);
    effects->ShowScoreEff(1230, 2);
    RunFor(0.9);
    Look("banners");
    RunFor(3.0);

    for (const char* page : {MyApp::Utils::SdkProxyController::HelpPageName,
                             MyApp::Utils::SdkProxyController::PrivacyPageName,
                             UI::GamePlayDialog::RecordsPageName}) {
      ManagerDialog::CreateDialog(page);
      RunFor(0.6);
      Look(page);
      ManagerDialog::DestroyDialog(page);
      Frames(1);
    }

    ASSERT_NE(OpenDialog(UI::B43221Dialog::DialogName, UI::MaterPool::Instace->B43221Dialog), nullptr);
    Look("b43221");
    ManagerDialog::DestroyDialog(UI::B43221Dialog::DialogName);
    Frames(1);
    ASSERT_TRUE(UI::SpecialGoldDialog::Open({0, 0, 0}));
    RunFor(0.8);
    Look("special-gold");
    ManagerDialog::DestroyDialog(UI::SpecialGoldDialog::DialogName);
    Frames(1);

    Engine::GameObject* chance =
        OpenDialog(UI::SecondChanceDialog::DialogName, UI::MaterPool::Instace->SecondChanceDialog);
    ASSERT_NE(chance, nullptr);
    Look("second-chance");
    chance->GetComponent<UI::SecondChanceDialog>()->btnUndo->GetComponent<Engine::Button>()->Click();
    RunFor(0.3);
    Look("second-chance-video");
    ManagerDialog::DestroyDialog(UI::SecondChanceDialog::DialogName);
    Frames(1);

    // The desktop's stand-ins for what the phone's SDK draws.
    auto* overlay = MyApp::Desktop::DesktopOverlay::Get();
    ASSERT_NE(overlay, nullptr);
    overlay->ShowAdPanel(3.0, nullptr, [] {});
    Frames(2);
    Look("ad");
    overlay->SkipAd();
    MyApp::Utils::AdsController::Instance->ShowRewardVideoNotReadyToast();
    overlay->ShowExitConfirm(nullptr, nullptr);
    Frames(2);
    Look("exit");
    overlay->AnswerExit(false);
    RunFor(2.5);

    Models::Player::SetBestScore(4630);
    Models::Player::SetCurScore(1280);
    OpenDialog("GameOverDialog", UI::MaterPool::Instace->GameOverDialog);
    RunFor(4.0);
    Look("game-over");
  }

  std::string _variant = "3";
};

struct WalkCase {
  Language language;
  const char* variant;
};

class LanguageWalk : public LanguageTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(LanguageWalk, EveryScreenAndDialogOfARoundSpeaksOneLanguage) {
  const WalkCase c = GetParam();
  const bool v3 = std::string(c.variant) == "3";
  StartIn(c.language, c.variant, v3);
  if (v3) {
    auto* tips = UI::SceneScripts::Get<UI::AchievementTips>();
    ASSERT_NE(tips, nullptr);
    tips->AddAchievementTip(Models::AchievementTitle::ComboTimes, 4);
    RunFor(0.8);
    Look("achievement-tip");
    RunFor(2.5);
    Screen().ShowSettingsDialog();
    RunFor(0.6);
    Look("settings");
    ManagerDialog::DestroyDialog(UI::SettingsDialog::DialogName);
    Frames(1);  // gone at the end of the frame
  } else {
    // The achievement board of the game-over dialog speaks too (variant 2 shows it).
    Menu()->OnBtnClk("setting_open");
    RunFor(0.6);
    Look("menu");
    Menu()->OnBtnClk("setting_close");
    RunFor(0.6);
  }
  WalkCommon();
}

INSTANTIATE_TEST_SUITE_P(Rounds, LanguageWalk,
                         ::testing::Values(WalkCase{Language::Chinese, "3"}, WalkCase{Language::English, "3"},
                                           WalkCase{Language::Chinese, "2"}, WalkCase{Language::English, "2"},
                                           WalkCase{Language::Chinese, "1"}, WalkCase{Language::English, "1"}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                           return std::string(Texts::Code(info.param.language)) + "_v" + info.param.variant;
                         });

// The system language decides a first start; a stored choice wins over it; the command line
// wins over both and is remembered; a stored value of neither language is not taken.
TEST_F(LanguageTest, TheCommandLineThenTheStoredChoiceThenTheSystemLanguage) {
  systemLanguage = "English";
  Start("3");
  EXPECT_EQ(Texts::Current(), Language::English);
  EXPECT_FALSE(Manager::ManagerLocalData::HaveData(UI::Language::StoreKey)) << "following the system is no choice";
  Close();

  systemLanguage = "ChineseTraditional";
  Start("3");
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  Close();

  language = Language::English;
  Start("3");
  EXPECT_EQ(Texts::Current(), Language::English);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData(UI::Language::StoreKey), "en");
  Close();

  language.reset();
  Start("3");
  EXPECT_EQ(Texts::Current(), Language::English) << "the remembered choice wins over a Chinese system";
  Close();

  Open();
  Manager::ManagerLocalData::SetStringData(UI::Language::StoreKey, "fr");
  Engine::Log::Capture log;
  Start("3");
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  EXPECT_EQ(log.Count("stored language"), 1);
}

// A switch from the settings dialog re-texts the dialog that stays open, the score panel's
// level and the word pictures of banners to come; it is remembered for the next start.
TEST_F(LanguageTest, ASwitchRetextsWhatIsOpenInPlaceAndIsRemembered) {
  StartIn(Language::Chinese, "3");
  Screen().ShowSettingsDialog();
  RunFor(0.6);
  Engine::GameObject* dialog = ManagerDialog::IsExistDialog(UI::SettingsDialog::DialogName);
  ASSERT_NE(dialog, nullptr);
  auto* title = dialog->FindChild("content/ribbon/title")->GetComponent<Engine::Text>();
  EXPECT_EQ(title->GetText(), "设置");
  auto* panel = Screen().scoreGroup->GetComponent<UI::ScoreGroup>();
  EXPECT_EQ(panel->textLevel->GetText(), "等级 01");

  EXPECT_EQ(UI::Language::Toggle(), Language::English);
  EXPECT_EQ(ManagerDialog::IsExistDialog(UI::SettingsDialog::DialogName), dialog) << "the dialog stays open";
  EXPECT_EQ(title->GetText(), "Settings");
  EXPECT_EQ(panel->textLevel->GetText(), "Lv. 01");
  Look("switched-settings");
  ManagerDialog::DestroyDialog(UI::SettingsDialog::DialogName);
  Effects()->ShowComboEff(2);
  RunFor(0.7);
  Look("switched-combo");

  language.reset();  // no command line this time: the choice made in the game
  Restart();
  EXPECT_EQ(Texts::Current(), Language::English);
  EXPECT_EQ(Screen().scoreGroup->GetComponent<UI::ScoreGroup>()->textLevel->GetText(), "Lv. 01");
  UI::Language::Switch(Language::Chinese);
  EXPECT_EQ(Manager::ManagerLocalData::GetStringData(UI::Language::StoreKey), "zh");
  Look("switched-back");
}

}  // namespace
