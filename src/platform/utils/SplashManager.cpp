/*
 * Raises the CanvasGroup's alpha from 0 frame by frame, then waits and loads SceneName; Update
 * does nothing without a group.
 */
#include "platform/utils/SplashManager.h"

#include "engine/core/Scenes.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

namespace MyApp::Utils {

void SplashManager::Start() {
  if (Engine::CanvasGroup* group = CanvasGroup.Get()) group->SetAlpha(0.0f);
  isCan = true;
}

void SplashManager::Update() {
  Engine::CanvasGroup* group = CanvasGroup.Get();
  if (!group) return;
  group->SetAlpha(group->Alpha() + Engine::Time::DeltaTime() * Speed);
  if (group->Alpha() >= 1.0f && isCan) {
    // Cleared first, because Update keeps running at full alpha and would start another load.
    isCan = false;
    StartRoutine([this]() -> Engine::Task<> {
      co_await Engine::WaitForSeconds(DelayTime);
      Engine::Scenes::Load(SceneName);
    });
  }
}

}  // namespace MyApp::Utils
