#include "game/SaveNotice.h"

#include "engine/core/Object.h"
#include "platform/utils/Toast.h"
#include "util/Texts.h"

namespace UI {

std::string SaveNotice::MessageFor(Problem problem, Problem before) {
  const char* name = nullptr;
  switch (problem) {
    case Problem::None: name = before == Problem::CannotSave ? "save.again" : nullptr; break;
    case Problem::CannotSave: name = "save.failing"; break;
    case Problem::ReadOnly: name = "save.readOnly"; break;
    case Problem::InUse: name = "save.inUse"; break;
    case Problem::Unusable: name = "save.unusable"; break;
  }
  return name ? Other::Texts::Get(name) : std::string();
}

namespace {
// The notice the store tells; a scene's new one may wake before the old one goes.
Engine::Ref<SaveNotice> g_listening;
}  // namespace

void SaveNotice::Awake() {
  const Engine::Ref<SaveNotice> self(this);
  g_listening = self;
  // Hears at once when the store opened with a problem.
  Engine::SettingsStore::SetProblemListener([self](Problem problem) {
    if (SaveNotice* notice = self.Get()) notice->Heard(problem);
  });
}

void SaveNotice::OnDestroy() {
  if (g_listening.Get() != this) return;
  g_listening = nullptr;
  Engine::SettingsStore::SetProblemListener(nullptr);
}

void SaveNotice::Heard(Problem problem) {
  std::string message = MessageFor(problem, _last);
  _last = problem;
  if (!message.empty()) _waiting = std::move(message);
}

void SaveNotice::Update() {
  if (!_waiting) return;
  MyApp::Utils::Toast::ShowMessage(*_waiting, true);
  _waiting.reset();
}

}  // namespace UI
