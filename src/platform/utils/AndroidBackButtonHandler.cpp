/*
 * Turns a back-key release into a closed dialog, a warning toast or an exit request, tried so that
 * an open dialog wins.
 */
#include "platform/utils/AndroidBackButtonHandler.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "platform/utils/SdkProxyController.h"
#include "platform/utils/Toast.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

namespace MyApp::Utils {

void AndroidBackButtonHandler::Update() {
  if (!Engine::Input::GetBackKeyUp()) return;
  if (Manager::ManagerDialog::HandleBackKey()) return;  // something in front closed instead
  const double now = static_cast<double>(Engine::Sys::UnixTimeMs());
  // lastTime starts at 0, so the first press lands far outside the window; a gap of exactly 3000
  // ms shows the toast again.
  if (now - lastTime < TwiceWithinMs) {
    if (SdkProxyController* sdk = SdkProxyController::Instance.Get()) {
      sdk->Exit(nullptr, nullptr);
    } else {
      Engine::Log::Warn("AndroidBackButtonHandler: no SDK controller to ask; back ignored");
    }
    return;
  }
  Toast::ShowMessage(Other::Texts::Get(PressAgainText));
  lastTime = now;
}

}  // namespace MyApp::Utils
