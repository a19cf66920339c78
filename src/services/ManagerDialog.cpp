/*
 * Keeps a template per dialog name, opens, finds and closes the instances, and decides who takes
 * the back key. A name has to pass through AddDialog before CreateDialog can open it; the new
 * instance is recorded in ShowDialogs, where IsExistDialog and DestroyDialog look it up.
 * HandleBackKey works from separate tables of handlers and closing actions. Those closing actions
 * belong to the name, not the instance, so they outlast a closed dialog and apply again when it is
 * reopened.
 */
#include "services/ManagerDialog.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Manager {

ManagerDialog::State& ManagerDialog::GetState() {
  static State state;
  return state;
}

void ManagerDialog::ResetState() { GetState() = State{}; }

void ManagerDialog::InitData(Engine::GameObject* rootNode) {
  if (!rootNode) Engine::Log::Warn("ManagerDialog: no root object; dialogs open as roots of the scene");
  GetState().rootNode = rootNode;
}

void ManagerDialog::AddDialog(std::string_view dialogName, std::string_view templateName) {
  State& s = GetState();
  if (templateName.empty()) return;
  // Checked at registration, so a template has to be registered with the engine before the dialog
  // that uses it.
  if (!Engine::Templates::Has(templateName)) {
    Engine::Log::Warn("ManagerDialog: template \"{}\" for dialog \"{}\" is not registered", templateName, dialogName);
    return;
  }
  if (s.Dialogs.find(dialogName) != s.Dialogs.end()) return;
  s.Dialogs.emplace(std::string(dialogName), std::string(templateName));
}

bool ManagerDialog::IsExistDialogRes(std::string_view dialogName) {
  const State& s = GetState();
  return s.Dialogs.find(dialogName) != s.Dialogs.end();
}

Engine::GameObject* ManagerDialog::CreateDialog(std::string_view dialogName) {
  DestroyDialog(dialogName);
  State& s = GetState();
  const auto it = s.Dialogs.find(dialogName);
  if (it == s.Dialogs.end()) return nullptr;
  Engine::GameObject* root = s.rootNode.Get();
  // A root about to be destroyed would take the new dialog with it, so the dialog is opened
  // without a parent instead.
  if (root && root->IsDestroying()) root = nullptr;
  Engine::GameObject* dialog = Engine::Instantiate(it->second, root, false);
  if (!dialog) return nullptr;
  dialog->SetLocalScale({1.0f, 1.0f, 0.0f});
  s.ShowDialogs[std::string(dialogName)] = dialog;
  return dialog;
}

void ManagerDialog::DestroyDialog(std::string_view dialogName) {
  State& s = GetState();
  const auto it = s.ShowDialogs.find(dialogName);
  if (it == s.ShowDialogs.end()) return;
  if (Engine::GameObject* dialog = it->second.Get()) Engine::Destroy(dialog);
  s.ShowDialogs.erase(it);
}

Engine::GameObject* ManagerDialog::IsExistDialog(std::string_view dialogName) {
  State& s = GetState();
  const auto it = s.ShowDialogs.find(dialogName);
  if (it == s.ShowDialogs.end()) return nullptr;
  Engine::GameObject* dialog = it->second.Get();
  // An object marked for destruction can still be reached for a while, so it is treated as gone
  // and its entry dropped. Only ShowDialogs changes here, which lets HandleBackKey call this while
  // it walks BackCloses.
  if (!dialog || dialog->IsDestroying()) {
    s.ShowDialogs.erase(it);
    return nullptr;
  }
  return dialog;
}

void ManagerDialog::SetBackClose(std::string_view dialogName, std::function<void()> close) {
  // An empty close is stored too: the entry itself marks the dialog as closable by the back key.
  // SetHandler differs, as an empty handler removes the entry there.
  GetState().BackCloses[std::string(dialogName)] = std::move(close);
}

namespace {

void SetHandler(std::map<std::string, std::function<bool()>, std::less<>>& handlers, std::string_view owner,
                std::function<bool()> handler) {
  // Empty functions are not stored, because HandleBackKey calls each handler without a test and
  // calling an empty std::function throws.
  if (handler) {
    handlers[std::string(owner)] = std::move(handler);
  } else if (const auto it = handlers.find(owner); it != handlers.end()) {
    handlers.erase(it);
  }
}

}  // namespace

void ManagerDialog::SetBackHandler(std::string_view owner, std::function<bool()> handler) {
  SetHandler(GetState().BackHandlers, owner, std::move(handler));
}

void ManagerDialog::SetScreenBackHandler(std::string_view owner, std::function<bool()> handler) {
  SetHandler(GetState().ScreenBackHandlers, owner, std::move(handler));
}

bool ManagerDialog::HandleBackKey() {
  State& s = GetState();
  // Copies: a handler or a close may change the registry.
  const auto handlers = s.BackHandlers;
  // Handlers are asked in the sort order of their owner names, not of registration, and the first
  // true ends the search.
  for (const auto& [owner, handler] : handlers) {
    if (handler()) return true;
  }
  std::string front;
  int frontIndex = -1;
  for (const auto& [name, close] : s.BackCloses) {
    Engine::GameObject* dialog = IsExistDialog(name);
    if (!dialog || !dialog->ActiveInHierarchy()) continue;
    // The highest sibling index wins: of 2, 5 and 3 the dialog at 5 is chosen. Starting from -1
    // lets index 0 qualify, and on a tie the first name in map order stays.
    if (dialog->SiblingIndex() > frontIndex) {
      frontIndex = dialog->SiblingIndex();
      front = name;
    }
  }
  if (front.empty()) {
    const auto screen = s.ScreenBackHandlers;
    for (const auto& [owner, handler] : screen) {
      if (handler()) return true;
    }
    return false;
  }
  // front came from this map, so the lookup adds no entry.
  const std::function<void()> close = s.BackCloses[front];
  if (close) {
    close();
  } else {
    DestroyDialog(front);
  }
  return true;
}

}  // namespace Manager
