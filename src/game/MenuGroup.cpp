#include "game/MenuGroup.h"

#include "data/AFData.h"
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
#include "game/SceneScripts.h"
#include "platform/utils/SdkProxyController.h"
#include "services/ManagerAudio.h"
#include "services/LocalText.h"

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
  button->SetArgument(argument);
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
  const std::string off = std::string("Images3/Menu/icon_") + word + "_off";
  const std::string on = std::string("Images3/Menu/icon_") + word;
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
  label->SetRaycastTarget(false);
}

void Show(const Engine::Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.Get()) g->SetActive(on);
}

Engine::TweenerPtr SlideX(const Engine::Ref<GameObject>& go, float x, float seconds) {
  GameObject* g = go.Get();
  if (!g) return nullptr;
  auto tween = Engine::Tween::LocalMoveX(g, x, seconds);
  tween->SetEase(Engine::Ease::OutCubic);
  return tween;
}

std::string VibrateSwitch() { return ManagerLocalData::GetStringData(MenuGroup::VibrateSwitchKey); }

bool PlatformHasPrivacyPage() {
  MyApp::Utils::SdkProxyController* sdk = MyApp::Utils::SdkProxyController::Instance.Get();
  return sdk && (sdk->IsPrivacy() || sdk->IsProtocol());
}

}  // namespace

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
    menu->btnPrivacy = RoundButton("btnPrivacy", panel, SettingX, "Images3/Menu/icon_privacy", menu, "privacy");
    menu->btnMusicGroup = SwitchGroup("btnMusicGroup", panel, SettingX, "music", menu, menu->btnMusicOpen,
                                      menu->btnMusicClose);
    menu->btnSoundGroup = SwitchGroup("btnSoundGroup", panel, SettingX, "sound", menu, menu->btnSoundOpen,
                                      menu->btnSoundClose);
    menu->btnVibrateGroup = SwitchGroup("btnVibrateGroup", panel, SettingX, "vibrate", menu, menu->btnVibrateOpen,
                                        menu->btnVibrateClose);
    menu->btnRestart = RoundButton("btnRestart", panel, SettingX, "Images3/Menu/icon_restart", menu, "restart");
    if (debugButtons) {
      DebugButton("btnDelAllData", panel, {-230, -150}, "menu.debugDelAllData", menu, "delAllData");
      DebugButton("btnAddScore", panel, {230, -150}, "menu.debugAddScore", menu, "addScore");
    }
  }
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
  if (GameObject* open = btnSettingOpen.Get()) _originalX = open->LocalPosition().x;
  _moveOffsetX = 2.0f * _originalX;
  if (GameObject* score = groupScore.Get()) _originalXGroupScore = score->LocalPosition().x;
  ResetBtnStatus();
  HideMenuGroup();
}

bool MenuGroup::IsMenuShown() const {
  const GameObject* panel = groupMenu.Get();
  return panel && panel->ActiveSelf();
}

void MenuGroup::ResetBtnStatus() {
  ShowSwitchButtons(btnMusicOpen, btnMusicClose, btnSoundOpen, btnSoundClose, btnVibrateOpen, btnVibrateClose);
}

void MenuGroup::ShowSwitchButtons(const Engine::Ref<GameObject>& musicOpen, const Engine::Ref<GameObject>& musicClose,
                                  const Engine::Ref<GameObject>& soundOpen, const Engine::Ref<GameObject>& soundClose,
                                  const Engine::Ref<GameObject>& vibrateOpen,
                                  const Engine::Ref<GameObject>& vibrateClose) {
  const bool music = ManagerAudio::GetMusicEnabled();
  Show(musicOpen, !music);
  Show(musicClose, music);
  const bool sound = ManagerAudio::GetSoundEnabled();
  Show(soundOpen, !sound);
  Show(soundClose, sound);
  // "dontShow" shows neither.
  const std::string vibrate = VibrateSwitch();
  Show(vibrateOpen, vibrate == "off");
  Show(vibrateClose, vibrate == "on");
}

void MenuGroup::ShowMenuGroup() {
  if (_isAnimating) return;
  _isAnimating = true;
  if (GameObject* panel = groupMenu.Get()) {
    panel->SetActive(true);
    if (auto* group = panel->GetComponent<Engine::CanvasGroup>()) {
      group->SetAlpha(0.0f);
      Engine::Tween::Fade(group, 1.0f, ShowFadeTime);
    }
  }
  const float x = _originalX;
  const float d = _moveOffsetX;
  const bool vibrate = Constant::VibratorSwitch;
  const float step = vibrate ? d / 5.0f : d / 4.0f;
  SlideX(btnPrivacy, x - d, ShowSlideTime);
  SlideX(btnMusicGroup, x - d + step, ShowSlideTime);
  SlideX(btnSoundGroup, x - d + 2.0f * step, ShowSlideTime);
  if (vibrate) SlideX(btnVibrateGroup, x - d + 3.0f * step, ShowSlideTime);
  const Engine::Ref<MenuGroup> self(this);
  const auto arrived = [self] {
    if (MenuGroup* m = self.Get()) m->_isAnimating = false;
  };
  if (auto restart = SlideX(btnRestart, x - d + (vibrate ? 4.0f : 3.0f) * step, ShowSlideTime)) {
    restart->OnComplete(arrived);
  } else {
    Engine::Delay::Run(this, arrived, ShowSlideTime);
  }
  Show(btnSettingOpen, false);
  Show(btnSettingClose, true);
  if (auto score = SlideX(groupScore, -1.5f * Constant::ScreenWidth, ScoreSlideTime)) {
    score->SetEase(Engine::Ease::OutQuad);
  }
}

void MenuGroup::HideMenuGroup() {
  if (_isAnimating) return;
  _isAnimating = true;
  const float x = _originalX;
  SlideX(btnPrivacy, x, HideSlideTime);
  SlideX(btnMusicGroup, x, HideSlideTime);
  SlideX(btnSoundGroup, x, HideSlideTime);
  SlideX(btnRestart, x, HideSlideTime);
  if (Constant::VibratorSwitch) SlideX(btnVibrateGroup, x, HideSlideTime);
  const Engine::Ref<MenuGroup> self(this);
  const auto hidden = [self] {
    MenuGroup* m = self.Get();
    if (!m) return;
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
  if (IsMenuShown()) HideMenuGroup();
}

void MenuGroup::OnBtnClk(const std::string& btnType) {
  if (Player::IsInGuide()) return;
  ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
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
    sendReplayClickAF();
  } else if (btnType == "delAllData") {
    ManagerLocalData::DeleteAll();
    ManagerLocalData::SaveData();
  } else if (btnType == "addScore") {
    Player::SetCurScore(100000);
  } else if (btnType == "privacy") {
    if (auto* sdk = MyApp::Utils::SdkProxyController::Instance.Get()) sdk->OpenPrivacy();
  }
}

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
  } else {
    return false;
  }
  return true;
}

void MenuGroup::sendClickSettingAF() {
  Manager::AFData* af = Constant::AFData.get();
  if (!af || af->setting_click) return;
  af->setting_click = true;
  ManagerLocalData::SetTableData("AF", *af);
}

void MenuGroup::sendReplayClickAF() {
  Manager::AFData* af = Constant::AFData.get();
  if (!af || af->setting_replay_click) return;
  af->setting_replay_click = true;
  ManagerLocalData::SetTableData("AF", *af);
}

}  // namespace UI
