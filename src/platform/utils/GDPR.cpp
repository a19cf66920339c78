#include "platform/utils/GDPR.h"

#include "platform/utils/AdManager.h"

namespace MyApp::Utils {
namespace {

template <typename F>
void Wire(Engine::Button* button, F answer) {
  if (!button) return;
  // One handler per button replaces whatever was set on it before.
  button->SetOnClick([answer](const std::string&) {
    if (AdManager* manager = AdManager::Instance.Get()) answer(*manager);
  });
}

}  // namespace

void GDPR::Start() {
  Wire(ShowPP.Get(), [](AdManager& m) { m.OnUserClickPrivacyPolicy(); });
  Wire(Accept.Get(), [](AdManager& m) { m.OnUserClickAccept(); });
  Wire(Cancle.Get(), [](AdManager& m) { m.OnUserClickCancel(); });
}

}  // namespace MyApp::Utils
