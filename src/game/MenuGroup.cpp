/*
 * Builds and runs the menu beside the score panel. Each button carries a word that OnBtnClk acts
 * on: switches go through ToggleSwitch, the rest open or close the row, restart the round or lead
 * to other pages. Opening slides the row out from behind the settings button and pushes the score
 * panel away; closing reverses it. Both share _isAnimating, so one slide has to end before another
 * starts. The V3 layout has only the settings button, which opens a dialog instead.
 */
#include "game/MenuGroup.h"

#include <algorithm>

#include "data/AFData.h"
#include "data/ColourMarks.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/time/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GamePlayDialog.h"
#include "game/Language.h"
#include "game/SceneScripts.h"
#include "platform/utils/SdkProxyController.h"
#include "services/LocalText.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"

namespace UI {

using Engine::GameObject;
using Manager::ManagerAudio;
using Manager::ManagerLocalData;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

constexpr float ButtonSize = 120.0f;
// The settings button's place right of the score panel; the open row spans twice that.
constexpr float SettingX = 430.0f;

GameObject* Child(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  return go;
}

// A round button showing `sprite` that reports `argument` to the menu.
GameObject* RoundButton(const char* name, GameObject* parent, float x, const char* sprite, MenuGroup* menu,
                        const char* argument) {
  GameObject* go = Child(name, parent, {x, 0.0f}, {ButtonSize, ButtonSize});
  go->AddComponent<Engine::Image>()->SetSpritePath(sprite);
  auto* button = go->AddComponent<Engine::Button>();
  // This word is what OnBtnClk receives, so it has to match one of the names compared there.
  button->SetArgument(argument);
  // The click handler keeps a reference it can test, so a tap after the menu is gone does nothing.
  const Engine::Ref<MenuGroup> ref(menu);
  button->SetOnClick([ref](const std::string& arg) {
    if (MenuGroup* m = ref.Get()) m->OnBtnClk(arg);
  });
  return go;
}

// A switch: two buttons in one place, the one that turns it on and the one that turns it off.
GameObject* SwitchGroup(const char* name, GameObject* parent, float x, const char* word, MenuGroup* menu,
                        Engine::Ref<GameObject>& open, Engine::Ref<GameObject>& close) {
  GameObject* group = Child(name, parent, {x, 0.0f}, {ButtonSize, ButtonSize});
  // The button that turns a switch on is seen while the switch is off, so it wears the "_off"
  // picture.
  const std::string off = std::string("Images3/Menu/icon_") + word + "_off";
  const std::string on = std::string("Images3/Menu/icon_") + word;
  // For the word "music" these become "music_open" and "music_close", the names ToggleSwitch looks
  // for.
  const std::string openArg = std::string(word) + "_open";
  const std::string closeArg = std::string(word) + "_close";
  const std::string openName = std::string("btn_") + word + "_open";
  const std::string closeName = std::string("btn_") + word + "_close";
  open = RoundButton(openName.c_str(), group, 0.0f, off.c_str(), menu, openArg.c_str());
  close = RoundButton(closeName.c_str(), group, 0.0f, on.c_str(), menu, closeArg.c_str());
  return group;
}

// A labelled pill for the debug buttons (only built when asked for).
void DebugButton(const char* name, GameObject* parent, Engine::Vec2 at, const char* textName, MenuGroup* menu,
                 const char* argument) {
  GameObject* go = Child(name, parent, at, {400, 110});
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSpritePath("Images3/Dialog/btn_blue");
  image->SetType(Engine::ImageType::Sliced);
  image->SetSliceBorder({70.0f, 0.0f, 70.0f, 0.0f});
  auto* button = go->AddComponent<Engine::Button>();
  button->SetArgument(argument);
  const Engine::Ref<MenuGroup> ref(menu);
  button->SetOnClick([ref](const std::string& arg) {
    if (MenuGroup* m = ref.Get()) m->OnBtnClk(arg);
  });
  auto* label = Child("caption", go, {0, 6}, {360, 90})->AddComponent<Engine::Text>();
  Other::LocalText::Set(label, textName);
  label->SetFontSize(40);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(Engine::Color::White());
  label->SetOutline(Engine::Color::FromBytes(0x1b, 0x3c, 0x9e), 3.0f);
  // The caption lets touches through to the pill beneath it.
  label->SetRaycastTarget(false);
}

void Show(const Engine::Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.Get()) g->SetActive(on);
}

// Answers null when the object is gone, so callers test the result before they change its easing.
Engine::TweenerPtr SlideX(const Engine::Ref<GameObject>& go, float x, float seconds) {
  GameObject* g = go.Get();
  if (!g) return nullptr;
  auto tween = Engine::Tween::LocalMoveX(g, x, seconds);
  tween->SetEase(Engine::Ease::OutCubic);
  return tween;
}

std::string VibrateSwitch() { return ManagerLocalData::GetStringData(MenuGroup::VibrateSwitchKey); }

// Without an SDK controller there is no page, and Start then hides the privacy button.
bool PlatformHasPrivacyPage() {
  MyApp::Utils::SdkProxyController* sdk = MyApp::Utils::SdkProxyController::Instance.Get();
  return sdk && (sdk->IsPrivacy() || sdk->IsProtocol());
}

}  // namespace

// V3 gets just the settings button. Other layouts also get the panel with its row and the close
// button, all built in the closed state.
MenuGroup* MenuGroup::Build(GameObject& root, GameObject* scoreGroup, LayoutVariant variant, bool debugButtons) {
  auto* menu = root.AddComponent<MenuGroup>();
  menu->groupScore = scoreGroup;
  if (variant != LayoutVariant::V3) {
    GameObject* panel = Child("groupMenu", &root, {0, 0}, {1080, 196});
    panel->AddComponent<Engine::CanvasGroup>();
    auto* plate = Child("bg", panel, {0, 0}, {1060, 196})->AddComponent<Engine::Image>();
    plate->SetSpritePath("Images3/Menu/menu_panel");
    plate->SetRaycastTarget(false);
    menu->groupMenu = panel;
    // The whole row is built on top of itself at the settings button's place; ShowMenuGroup
    // spreads it out.
    menu->btnPrivacy = RoundButton("btnPrivacy", panel, SettingX, "Images3/Menu/icon_privacy", menu, "privacy");
    menu->btnMusicGroup = SwitchGroup("btnMusicGroup", panel, SettingX, "music", menu, menu->btnMusicOpen,
                                      menu->btnMusicClose);
    menu->btnSoundGroup = SwitchGroup("btnSoundGroup", panel, SettingX, "sound", menu, menu->btnSoundOpen,
                                      menu->btnSoundClose);
    menu->btnVibrateGroup = SwitchGroup("btnVibrateGroup", panel, SettingX, "vibrate", menu, menu->btnVibrateOpen,
                                        menu->btnVibrateClose);
    menu->btnMarksGroup = SwitchGroup("btnMarksGroup", panel, SettingX, "marks", menu, menu->btnMarksOpen,
                                      menu->btnMarksClose);
    menu->btnLanguage = RoundButton("btnLanguage", panel, SettingX, "Images3/Menu/icon_language", menu, "language");
    menu->btnRecords = RoundButton("btnRecords", panel, SettingX, "Images3/Menu/icon_records", menu, "records");
    menu->btnRestart = RoundButton("btnRestart", panel, SettingX, "Images3/Menu/icon_restart", menu, "restart");
    if (debugButtons) {
      DebugButton("btnDelAllData", panel, {-230, -150}, "menu.debugDelAllData", menu, "delAllData");
      DebugButton("btnAddScore", panel, {230, -150}, "menu.debugAddScore", menu, "addScore");
    }
  }
  // The open and close buttons hang on the root, not on the panel, so hiding the panel does not
  // take them along.
  menu->btnSettingOpen = RoundButton("btnSettingOpen", &root, SettingX, "Images3/Menu/icon_settings", menu,
                                     "setting_open");
  if (variant != LayoutVariant::V3) {
    menu->btnSettingClose = RoundButton("btnSettingClose", &root, SettingX, "Images3/Menu/icon_close", menu,
                                        "setting_close");
    menu->btnSettingClose->SetActive(false);
    menu->groupMenu->SetActive(false);
  }
  return menu;
}

void MenuGroup::Start() {
  // Vibration has no switch in this game: the key says so, which hides both vibrate buttons.
  ManagerLocalData::SetStringData(VibrateSwitchKey, "dontShow");
  Engine::Log::Info("SettingDialog{}", VibrateSwitch());
  if (!ManagerLocalData::HaveData(VibrateSwitchKey)) ManagerLocalData::SetStringData(VibrateSwitchKey, "on");
  if (Constant::IsVariant(LayoutVariant::V3)) return;

  if (!Constant::VibratorSwitch) Show(btnVibrateGroup, false);
  // A privacy button that leads nowhere is left out.
  if (!PlatformHasPrivacyPage()) Show(btnPrivacy, false);
  // The settings button's place is the base of the layout: at x = 430 the row spans 860, which
  // reaches from -430 to 430.
  if (GameObject* open = btnSettingOpen.Get()) _originalX = open->LocalPosition().x;
  _moveOffsetX = 2.0f * _originalX;
  const float scale = ButtonScale();
  std::vector<Engine::Ref<GameObject>> row = RowButtons();
  // RowButtons leaves the privacy button out because it has a fixed place at the left end, but it
  // needs the same scale.
  row.push_back(btnPrivacy);
  for (const Engine::Ref<GameObject>& button : row) {
    if (GameObject* b = button.Get()) b->SetLocalScale({scale, scale, 1.0f});
  }
  // Noted before HideMenuGroup runs below, since that slides the score panel to this very
  // position.
  if (GameObject* score = groupScore.Get()) _originalXGroupScore = score->LocalPosition().x;
  ResetBtnStatus();
  HideMenuGroup();
  const Engine::Ref<MenuGroup> self(this);
  Manager::ManagerDialog::SetScreenBackHandler("MenuGroup", [self] {
    MenuGroup* menu = self.Get();
    // Answers false when the menu is gone or already closed, so the handler reports the press as
    // taken only when the menu had a use for it.
    return menu && !menu->IsDestroying() && menu->CloseOnBack();
  });
}

bool MenuGroup::IsMenuShown() const {
  const GameObject* panel = groupMenu.Get();
  return panel && panel->ActiveSelf();
}

void MenuGroup::ResetBtnStatus() { ShowSwitchButtons(Switches()); }

// Pairs the button that turns a switch on with the one that turns it off, in the order music,
// sound, vibrate, marks.
MenuGroup::SwitchButtons MenuGroup::Switches() const {
  return {{btnMusicOpen, btnMusicClose}, {btnSoundOpen, btnSoundClose}, {btnVibrateOpen, btnVibrateClose},
          {btnMarksOpen, btnMarksClose}};
}

// Shows one button of each pair, by the settings' present values. The buttons come from the
// caller, so another set of switches can be kept up to date the same way.
void MenuGroup::ShowSwitchButtons(const SwitchButtons& buttons) {
  const auto showPair = [](const SwitchPair& pair, bool on) {
    Show(pair.open, !on);
    Show(pair.close, on);
  };
  showPair(buttons.music, ManagerAudio::GetMusicEnabled());
  showPair(buttons.sound, ManagerAudio::GetSoundEnabled());
  showPair(buttons.marks, Manager::ColourMarks::Enabled());
  // "dontShow" shows neither.
  const std::string vibrate = VibrateSwitch();
  // Two separate comparisons rather than one pair, so that a value other than "on" or "off" hides
  // both.
  Show(buttons.vibrate.open, vibrate == "off");
  Show(buttons.vibrate.close, vibrate == "on");
}

// The row from left to right. SlotStep counts these entries, so adding a button here narrows all
// the gaps and, through ButtonScale, the buttons.
std::vector<Engine::Ref<GameObject>> MenuGroup::RowButtons() const {
  std::vector<Engine::Ref<GameObject>> row{btnMusicGroup, btnSoundGroup};
  if (Constant::VibratorSwitch) row.push_back(btnVibrateGroup);
  for (const Engine::Ref<GameObject>& button : {btnMarksGroup, btnLanguage, btnRecords, btnRestart}) {
    row.push_back(button);
  }
  return row;
}

// One more gap than buttons, because the settings button's place closes the row. With a span of
// 860 and six buttons the step is 860 / 7, about 122.9.
float MenuGroup::SlotStep() const { return _moveOffsetX / static_cast<float>(RowButtons().size() + 1); }

float MenuGroup::ButtonScale() const {
  constexpr float Gap = 20.0f;
  const float step = SlotStep();
  // Keeps 20 free between neighbours: a step of 122.9 gives (122.9 - 20) / 120, about 0.86. Seven
  // buttons give a step of 107.5 and a scale of about 0.73. Full size is the upper limit, half
  // size the lower.
  return step <= 0.0f ? 1.0f : std::clamp((step - Gap) / ButtonSize, 0.5f, 1.0f);
}

// Slides the row out and fades the panel in. The buttons swap at once, while the flag stays up
// until the last button has arrived.
void MenuGroup::ShowMenuGroup() {
  // A request during a slide is dropped, not queued; CloseOnBack leaves _hideOnArrival for the
  // case that must not be lost.
  if (_isAnimating) return;
  _isAnimating = true;
  if (GameObject* panel = groupMenu.Get()) {
    panel->SetActive(true);
    if (auto* group = panel->GetComponent<Engine::CanvasGroup>()) {
      // Starts from clear each time, so the fade looks the same whatever the last one left behind.
      group->SetAlpha(0.0f);
      Engine::Tween::Fade(group, 1.0f, ShowFadeTime);
    }
  }
  const float x = _originalX;
  const float d = _moveOffsetX;
  const float step = SlotStep();
  SlideX(btnPrivacy, x - d, ShowSlideTime);
  const std::vector<Engine::Ref<GameObject>> row = RowButtons();
  Engine::TweenerPtr last;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // With x = 430, d = 860 and a step of 122.9, the first button goes to about -307 and the sixth
    // to about 307, between privacy at -430 and the close button at 430.
    last = SlideX(row[i], x - d + static_cast<float>(i + 1) * step, ShowSlideTime);
  }
  const Engine::Ref<MenuGroup> self(this);
  const auto arrived = [self] {
    MenuGroup* m = self.Get();
    if (!m) return;
    // The flag has to fall before HideMenuGroup is called, which would otherwise return at its
    // first line.
    m->_isAnimating = false;
    if (m->_hideOnArrival) {
      m->_hideOnArrival = false;
      m->HideMenuGroup();
    }
  };
  // The restart button, last of the row, arrives last.
  if (last) {
    last->OnComplete(arrived);
  } else {
    // With no button to wait for, a delay of the same length still lowers the flag; without it the
    // menu would stay locked.
    Engine::Delay::Run(this, arrived, ShowSlideTime);
  }
  Show(btnSettingOpen, false);
  Show(btnSettingClose, true);
  // The score panel leaves to the left by one and a half screen widths, which makes room for the
  // row.
  if (auto score = SlideX(groupScore, -1.5f * Constant::ScreenWidth, ScoreSlideTime)) {
    score->SetEase(Engine::Ease::OutQuad);
  }
}

// Slides the buttons back under the settings button and fades the panel. Start also calls it once,
// to bring everything into the closed state.
void MenuGroup::HideMenuGroup() {
  if (_isAnimating) return;
  _isAnimating = true;
  const float x = _originalX;
  SlideX(btnPrivacy, x, HideSlideTime);
  for (const Engine::Ref<GameObject>& button : RowButtons()) SlideX(button, x, HideSlideTime);
  const Engine::Ref<MenuGroup> self(this);
  const auto hidden = [self] {
    MenuGroup* m = self.Get();
    if (!m) return;
    // The panel goes inactive only after the fade, so the slide back can be seen. Until then
    // IsMenuShown still answers true.
    Show(m->groupMenu, false);
    m->_isAnimating = false;
  };
  GameObject* panel = groupMenu.Get();
  auto* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
  if (group) {
    Engine::Tween::Fade(group, 0.0f, HideFadeTime)->OnComplete(hidden);
  } else {
    Engine::Delay::Run(this, hidden, HideFadeTime);
  }
  Show(btnSettingOpen, true);
  Show(btnSettingClose, false);
  if (auto score = SlideX(groupScore, _originalXGroupScore, ScoreSlideTime)) score->SetEase(Engine::Ease::OutQuad);
}

void MenuGroup::AutoCloseMenuGroup() {
  if (Constant::IsVariant(LayoutVariant::V3)) return;
  // During a slide this changes nothing, as HideMenuGroup turns the call down itself.
  if (IsMenuShown()) HideMenuGroup();
}

// Answers whether the press was used. A press during a slide counts as used even when the menu is
// already on its way in.
bool MenuGroup::CloseOnBack() {
  if (!IsMenuShown()) return false;
  if (_isAnimating) {
    // Sliding out: close once it is out. Sliding back in: it is closing already.
    if (const GameObject* close = btnSettingClose.Get(); close && close->ActiveSelf()) _hideOnArrival = true;
    return true;
  }
  HideMenuGroup();
  return true;
}

void MenuGroup::OnBtnClk(const std::string& btnType) {
  // While the guide runs no menu button works, not even the sound switches.
  if (Player::IsInGuide()) return;
  ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  // Switches are tried first; a word that is none of them comes back false and falls through to
  // the actions below.
  if (ToggleSwitch(btnType)) {
    ResetBtnStatus();
  } else if (btnType == "setting_open") {
    sendClickSettingAF();
    if (!Constant::IsVariant(LayoutVariant::V3)) {
      ShowMenuGroup();
    } else if (Player::UserCanMove()) {
      if (GamePlayDialog* game = SceneScripts::GamePlayScript()) game->ShowSettingsDialog();
    }
  } else if (btnType == "setting_close") {
    HideMenuGroup();
  } else if (btnType == "restart") {
    // A round is only thrown away between turns, never in the middle of one.
    if (!Player::UserCanMove()) return;
    GamePlayDialog* game = SceneScripts::GamePlayScript();
    if (!game) {
      Engine::Log::Warn("MenuGroup: no game screen to restart");
      return;
    }
    game->RestartGame(true);
    AutoCloseMenuGroup();
    // Reached only after a restart was carried out; a refused tap is not noted.
    sendReplayClickAF();
  } else if (btnType == "delAllData") {
    ManagerLocalData::DeleteAll();
    ManagerLocalData::SaveData();
  } else if (btnType == "addScore") {
    Player::SetCurScore(100000);
  } else if (btnType == "privacy") {
    if (auto* sdk = MyApp::Utils::SdkProxyController::Instance.Get()) sdk->OpenPrivacy();
  } else if (btnType == "records") {
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) game->ShowRecordsPage();
  } else if (btnType == "language") {
    Language::Toggle();
  }
}

// "open" turns a switch on and "close" turns it off. The answer tells OnBtnClk whether the word
// was a switch, and so whether the buttons need a refresh.
bool MenuGroup::ToggleSwitch(const std::string& btnType) {
  if (btnType == "music_open") {
    ManagerAudio::SetMusicOn(false);
  } else if (btnType == "music_close") {
    ManagerAudio::SetMusicOff();
  } else if (btnType == "sound_open") {
    ManagerAudio::SetSoundOn(false);
  } else if (btnType == "sound_close") {
    ManagerAudio::SetSoundOff();
  } else if (btnType == "vibrate_open") {
    ManagerLocalData::SetSettingStringData(VibrateSwitchKey, "on");
  } else if (btnType == "vibrate_close") {
    ManagerLocalData::SetSettingStringData(VibrateSwitchKey, "off");
  } else if (btnType == "marks_open" || btnType == "marks_close") {
    const bool on = btnType == "marks_open";
    // With a game screen the change goes through it; without one only the setting itself is
    // changed.
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
      game->SetColourMarks(on);
    } else {
      Manager::ColourMarks::SetEnabled(on);
    }
  } else {
    return false;
  }
  return true;
}

void MenuGroup::sendClickSettingAF() {
  Manager::AFData* af = Constant::AFData.get();
  // The flag is noted and stored the first time only; later taps write nothing.
  if (!af || af->setting_click) return;
  af->setting_click = true;
  ManagerLocalData::SetTableData("AF", *af);
}

void MenuGroup::sendReplayClickAF() {
  Manager::AFData* af = Constant::AFData.get();
  // Same rule as for the settings tap, with a flag of its own.
  if (!af || af->setting_replay_click) return;
  af->setting_replay_click = true;
  ManagerLocalData::SetTableData("AF", *af);
}

}  // namespace UI
