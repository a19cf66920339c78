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

void SaveNotice::Awake() {
  const Engine::Ref<SaveNotice> self(this);
  // Hears at once when the store opened with a problem.
  Engine::SettingsStore::SetProblemListener([self](Problem problem) {
    if (SaveNotice* notice = self.Get()) notice->Heard(problem);
  });
}

void SaveNotice::OnDestroy() { Engine::SettingsStore::SetProblemListener(nullptr); }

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
