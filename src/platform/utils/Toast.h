#pragma once
// A short message at the bottom of the screen. On Android it is the system's toast, shown
// on the activity's UI thread; elsewhere the platform client draws it in the game window.
#include <string>

namespace MyApp::Utils {

class Toast {
 public:
  // Returns before the toast is shown.
  static void ShowMessage(const std::string& msg);
};

}  // namespace MyApp::Utils
