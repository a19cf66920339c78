#pragma once
// The help and privacy pages of the desktop build, where a phone shows the platform's own
// pages: dialogs in the game's look, opened by name (SdkProxyController::HelpPageName,
// PrivacyPageName) and closed by their close or back button.
//
// Help explains the rules the current layout plays with (only the special blocks that are
// switched on); privacy says what the game keeps, where (the store file in use) and how to
// delete it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace UI {

class InfoPage : public Engine::Component {
 public:
  std::string pageName;  // the dialog name this page closes

  static void BuildHelp(Engine::GameObject& root);
  static void BuildPrivacy(Engine::GameObject& root);

  // "close"
  void OnBtnClk(const std::string& btnType);

  // The store file's path in lines of at most `width` characters, broken after a '/' where
  // one is near (a path has no spaces for the text layout to break at).
  static std::vector<std::string> PathLines(const std::string& path, std::size_t width);
};

}  // namespace UI
