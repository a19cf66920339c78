#pragma once
// A short message at the bottom of the screen. On Android it is the system's toast, shown
// on the activity's UI thread; elsewhere the platform client draws it in the game window.
#include <string>

namespace MyApp::Utils {

class Toast {
 public:
  // Returns before the toast is shown. longer: the platform's long toast, for a message the
  // player must not miss.
  static void ShowMessage(const std::string& msg, bool longer = false);
};

}  // namespace MyApp::Utils
