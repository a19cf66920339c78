/*
 * Enters the game scene, "GameScene3", as soon as its component awakes.
 */
#include "platform/utils/LoadingScene.h"

#include <string>

#include "engine/core/Scenes.h"

namespace MyApp::Utils {

void LoadingScene::Awake() { Engine::Scenes::Load(std::string(GameSceneName) + GameSceneVersion); }

}  // namespace MyApp::Utils
