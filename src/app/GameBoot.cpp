/*
 * Holds the steps shared by every way of opening and closing the game. ResetGameStatics clears
 * state kept in static classes, the two load functions register scenes and open the first one, and
 * CloseGame lets an unfinished turn reach its save point before quitting. The store must be open
 * before a load and stay open until CloseGame returns.
 */
#include "app/GameBoot.h"

#include "board/Blocks.h"
#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "data/Achievement.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "app/GameScene.h"
#include "game/SceneScripts.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "platform/utils/ManagerAd.h"
#include "platform/utils/PlatformScenes.h"
#include "util/Texts.h"
#include "util/Tools.h"
#include "services/MainThreadTask.h"
#include "game/Language.h"

namespace App {

void ResetGameStatics() {
  Models::Blocks::ResetState();
  Models::Constant::ResetState();
  Models::ConstantSettings::ResetState();
  Models::Constant::GameStatusData.reset();
  Models::Constant::AFData.reset();
  Models::Player::ResetState();
  Models::Achievement::ResetState();
  Other::Texts::ResetState();
  UI::Language::ResetState();
  Manager::ManagerLocalData::ResetState();
  Manager::ManagerAudio::ResetState();
  Manager::ManagerAd::ResetState();
  Manager::ManagerDialog::ResetState();
  MyApp::Utils::PlayerPrefsX::ResetState();
  Other::Tools::ResetState();
  Trel::TouchManager::ResetState();
  Trel::Touchable::ResetState();
  Trel::Tasks::MainThreadTask::ResetState();
  UI::SceneScripts::ResetState();
  App::GameScene::ResetState();
  Engine::Input::ResetState();
  Engine::Time::ResetState();
  Engine::TweenManager::ResetState();
  Engine::Audio::ResetState();
}

bool IsLayoutVariant(const std::string& variant) {
  return Models::IsBuildableVariant(Models::ParseLayoutVariant(variant));
}

void LoadGameScene(const std::string& variant) {
  App::GameScene::Register();
  // The scene builder reads the variant while it runs, so it has to be set before Load.
  App::GameScene::SetVariant(variant);
  Engine::Scenes::Load(App::GameScene::SceneName);
}

void LoadSplashScene(const std::string& variant) {
  App::GameScene::Register();
  // The game scene is built later than the splash; the variant waits in GameScene's state until
  // then.
  App::GameScene::SetVariant(variant);
  MyApp::Utils::PlatformScenes::Register();
  Engine::Scenes::Load(MyApp::Utils::PlatformScenes::SplashScene);
}

void CloseGame(Engine::World& world, bool quitSent) {
  // A held flush marks a turn in flight. The run stops when the hold ends or after
  // FinishTurnSeconds, so a turn that never lets go cannot keep the game open.
  if (MyApp::Utils::PlayerPrefsX::IsFlushHeld()) {
    world.RunUntil([] { return !MyApp::Utils::PlayerPrefsX::IsFlushHeld(); }, FinishTurnSeconds);
  }
  if (!quitSent) world.SendApplicationQuit();
  // Comes last, so that values stored during the quit notification are part of the flush.
  MyApp::Utils::PlayerPrefsX::OnApplicationQuit();
}

}  // namespace App
