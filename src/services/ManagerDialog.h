#pragma once
// The registry of the game's modal dialogs: a template (a registered Engine::Templates name)
// per dialog name, at most one live instance per name, all created under one root object.
// The game screen opens dialogs here; every dialog closes itself here.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Manager {

class ManagerDialog {
 public:
  struct State {
    std::map<std::string, std::string, std::less<>> Dialogs;
    std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> ShowDialogs;
    Engine::Ref<Engine::GameObject> rootNode;
    // Dialogs the back key (Escape on the desktop) closes, with how; an empty action destroys.
    std::map<std::string, std::function<void()>, std::less<>> BackCloses;
    // Screens outside the registry that take the back key while they answer true.
    std::map<std::string, std::function<bool()>, std::less<>> BackHandlers;
    // Parts of the game screen under every dialog that take the back key after the dialogs.
    std::map<std::string, std::function<bool()>, std::less<>> ScreenBackHandlers;
  };

  static void InitData(Engine::GameObject* rootNode);
  // Registers a template under a dialog name once; an empty or unknown template name, or a
  // name already registered, changes nothing.
  static void AddDialog(std::string_view dialogName, std::string_view templateName);
  static bool IsExistDialogRes(std::string_view dialogName);
  // Replaces any live instance of the name by a fresh copy of its template under the root.
  // Null when the name has no template (callers fall back) or the copy could not be made.
  static Engine::GameObject* CreateDialog(std::string_view dialogName);
  static void DestroyDialog(std::string_view dialogName);
  // The live instance, or null.
  static Engine::GameObject* IsExistDialog(std::string_view dialogName);

  // The back key closes this dialog when it is the front-most one it may close (a page the
  // player only reads or sets, not a question the round waits on): with close, or by
  // DestroyDialog without one.
  static void SetBackClose(std::string_view dialogName, std::function<void()> close = {});
  // Something drawn over every dialog (the desktop's exit question) takes the back key while
  // handler answers true; an empty handler removes it.
  static void SetBackHandler(std::string_view owner, std::function<bool()> handler);
  // Something on the game screen itself (the menu's slide-out row) takes the back key while
  // handler answers true, but only when no dialog in front took it; an empty handler removes it.
  static void SetScreenBackHandler(std::string_view owner, std::function<bool()> handler);
  // The back key was released: the handlers first, then the front-most live dialog that the
  // back key closes, then the game screen's handlers. False when nothing took it (the game then
  // asks whether to quit).
  static bool HandleBackKey();

  static State& GetState();
  static void ResetState();
};

}  // namespace Manager
