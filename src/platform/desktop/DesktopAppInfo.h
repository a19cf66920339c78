#pragma once
// What the desktop build tells the game about itself, in place of the Android SDK's app
// facts: assets/platform/desktop.json. A missing or damaged file, or a member of the wrong
// type, keeps the built-in value (one log line).
#include <map>
#include <string>

namespace MyApp::Desktop {

struct DesktopAppInfo {
  std::string channel = "desktop";
  std::string appName = "Slidestack";
  std::string packageName = "com.slidestack.desktop";
  std::string versionName = "1.0";
  int versionCode = 1;
  std::string config = "{}";  // compact JSON text of the member "config"
  std::map<std::string, std::string> appInfo{{"demoAd", "y"}};
  double rewardVideoSeconds = 3.0;  // how long the desktop "ad" stays up, 0.5..30
  // Compact JSON text of the member "designer": constants by name that the window applies after
  // the layout variant's own settings (Models::ConstantSettings). "{}" when absent.
  std::string designer = "{}";

  static constexpr const char* ResourcePath = "platform/desktop";
  static DesktopAppInfo Load();
  static DesktopAppInfo Parse(const std::string& text);
};

}  // namespace MyApp::Desktop
