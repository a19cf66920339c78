/*
 * Treats both consent answers alike: either one sets the time scale back to 1, then hides and
 * destroys the panel.
 */
#include "platform/utils/AdManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "platform/utils/AdsController.h"

namespace MyApp::Utils {

void AdManager::Awake() { Engine::ClaimInstance(Instance, this); }

void AdManager::Start() {
  if (AdsController* ads = AdsController::Instance.Get()) ads->ShowBanner(Api::AdPosition::Bottom);
}

void AdManager::OnUserClickAccept() { ClosePanel(); }
void AdManager::OnUserClickCancel() { ClosePanel(); }

void AdManager::ClosePanel() {
  // The panel stops the game while it asks.
  Engine::Time::SetTimeScale(1.0f);
  if (Engine::GameObject* panel = GDPR.Get()) {
    panel->SetActive(false);
    Engine::Destroy(panel);
  }
}

}  // namespace MyApp::Utils
