#pragma once
// The registry of the game's modal dialogs: a template (a registered Engine::Templates name)
// per dialog name, at most one live instance per name, all created under one root object.
// The game screen opens dialogs here; every dialog closes itself here.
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

  static State& GetState();
  static void ResetState();
};

}  // namespace Manager
