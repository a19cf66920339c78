#include "game/SaveNotice.h"

#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "platform/utils/Toast.h"

namespace UI {
namespace {

bool IsChinese() {
  const std::string language = Engine::Screen::SystemLanguage();
  return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

}  // namespace

std::string SaveNotice::MessageFor(Problem problem, Problem before, bool chinese) {
  switch (problem) {
    case Problem::None:
      if (before != Problem::CannotSave) return {};
      return chinese ? "进度已重新保存。" : "Your progress is being saved again.";
    case Problem::CannotSave:
      return chinese ? "暂时无法保存进度。请继续游戏，可以保存时会自动保存。"
                     : "Progress can't be saved right now. Play on: it is saved as soon as it can be.";
    case Problem::ReadOnly:
      return chinese ? "存档文件为只读，本次游戏的进度不会保存。"
                     : "The save file is read-only: progress in this session won't be kept.";
    case Problem::InUse:
      return chinese ? "游戏已在另一个窗口中打开，这里的进度不会保存。"
                     : "The game is open in another window: progress here won't be kept.";
    case Problem::Unusable:
      return chinese ? "无法保存进度，本次游戏的进度不会保存。"
                     : "Progress can't be saved here: this session won't be kept.";
  }
  return {};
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
  std::string message = MessageFor(problem, _last, IsChinese());
  _last = problem;
  if (!message.empty()) _waiting = std::move(message);
}

void SaveNotice::Update() {
  if (!_waiting) return;
  MyApp::Utils::Toast::ShowMessage(*_waiting, true);
  _waiting.reset();
}

}  // namespace UI
