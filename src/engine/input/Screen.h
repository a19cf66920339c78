#pragma once
// Facts about the screen and the device the game lays itself out by. The window (or the
// headless harness) states them; the defaults are those of a portrait phone at the
// reference resolution, so code that runs before any window still gets sane numbers.
#include <string>

namespace Engine {

struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;  // from the bottom edge, y up
  float width = 0.0f;
  float height = 0.0f;
};

class Screen {
 public:
  static int Width();
  static int Height();
  // Sizes below 1 are refused with a log line and leave the size as it was.
  static void SetSize(int width, int height);

  // Dots per inch; 0 when the platform does not report it, so callers choose their own
  // fallback (the touch thresholds then use the density they were made for).
  static float Dpi();
  static void SetDpi(float dpi);
  // Asks SDL for the density of the display the window is on; leaves 0 when unknown.
  static void DetectDpi(int displayIndex);

  // The part of the screen that no notch or system bar covers; the whole screen unless set.
  static ScreenRect SafeArea();
  static void SetSafeArea(const ScreenRect& area);

  // The device's language as an English name: "English", "ChineseSimplified",
  // "ChineseTraditional", "Chinese", "Japanese", … or "Unknown". Read from the
  // system's preferred locales on first use unless set.
  static std::string SystemLanguage();
  static void SetSystemLanguage(const std::string& language);
  // Maps a locale such as "zh_CN", "zh-Hant" or "en_US.UTF-8" to the names above.
  static std::string LanguageFromLocale(const std::string& locale);

  static void ResetState();
};

}  // namespace Engine
