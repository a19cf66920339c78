/*
 * Holds the screen size, density, safe area and language in one static State that the getters read
 * and the setters check before storing. Safe area and language are optional: while unset, the
 * first is computed from the current size and the second is detected on first request and then
 * kept. Detected locales pass through LanguageFromLocale, which reduces them to an English
 * language name.
 */
#include "engine/input/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/log/Log.h"

namespace Engine {
namespace {

struct State {
  int width = 1080;
  int height = 1920;
  float dpi = 0.0f;
  std::optional<ScreenRect> safeArea;
  std::optional<std::string> language;
};

State& S() {
  static State state;
  return state;
}

// The unsigned char parameter matters: tolower is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The environment is consulted only when SDL returns no list at all; a list without a usable first
// entry gives "Unknown". Among the variables the first non-empty one decides, so LC_ALL wins over
// LANG.
std::string DetectLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string result = "Unknown";
    // SDL ends the list with an entry whose language is null, so this also covers an empty list.
    if (locales[0].language != nullptr) {
      std::string locale = locales[0].language;
      if (locales[0].country != nullptr) locale += std::string("_") + locales[0].country;
      result = Screen::LanguageFromLocale(locale);
    }
    // The caller owns SDL's list; the result is a separate string by now, so freeing it here is
    // fine.
    SDL_free(locales);
    return result;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return Screen::LanguageFromLocale(value);
  }
  return "Unknown";
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warn("screen: refused size {}x{}", width, height);
    return;
  }
  S().width = width;
  S().height = height;
}

float Screen::Dpi() { return S().dpi; }

// Zero, negative and NaN values are all stored as 0, the mark for an unknown density.
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0.0f ? dpi : 0.0f; }

void Screen::DetectDpi(int displayIndex) {
  float diagonal = 0.0f;
  if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) {
    S().dpi = diagonal;
  } else {
    S().dpi = 0.0f;
  }
}

ScreenRect Screen::SafeArea() {
  // An area that was set stays as it is when SetSize changes the size; only the fallback follows
  // it.
  if (S().safeArea) return *S().safeArea;
  return ScreenRect{0.0f, 0.0f, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(area.width >= 0.0f && area.height >= 0.0f)) {
    Log::Warn("screen: refused safe area {}x{}", area.width, area.height);
    return;
  }
  S().safeArea = area;
}

std::string Screen::SystemLanguage() {
  // "Unknown" is kept like any other answer, so detection does not run again until ResetState.
  if (!S().language) S().language = DetectLanguage();
  return *S().language;
}

// Stored as given, without LanguageFromLocale, so callers pass a name such as "Japanese" and not a
// code such as "ja".
void Screen::SetSystemLanguage(const std::string& language) { S().language = language; }

// "en_US.UTF-8" is lowered, cut at the dot to "en_us" and looked up as "en", giving "English".
// "zh-Hant" becomes "zh_hant" and gives "ChineseTraditional", "zh_CN" gives "ChineseSimplified",
// and a bare "zh" stays "Chinese". Codes missing from the table, including the "C" locale, give
// "Unknown".
std::string Screen::LanguageFromLocale(const std::string& locale) {
  std::string text = Lower(locale);
  const auto dot = text.find_first_of(".@");
  if (dot != std::string::npos) text.resize(dot);
  std::replace(text.begin(), text.end(), '-', '_');
  const std::string lang = text.substr(0, text.find('_'));
  if (lang == "zh") {
    const bool traditional = text.find("hant") != std::string::npos ||
                             text.find("_tw") != std::string::npos ||
                             text.find("_hk") != std::string::npos ||
                             text.find("_mo") != std::string::npos;
    if (traditional) return "ChineseTraditional";
    if (text == "zh") return "Chinese";
    return "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> Names[] = {
      {"en", "English"},   {"ja", "Japanese"},   {"ko", "Korean"},    {"fr", "French"},
      {"de", "German"},    {"es", "Spanish"},    {"it", "Italian"},   {"pt", "Portuguese"},
      {"ru", "Russian"},   {"ar", "Arabic"},     {"nl", "Dutch"},     {"sv", "Swedish"},
      {"pl", "Polish"},    {"tr", "Turkish"},    {"th", "Thai"},      {"vi", "Vietnamese"},
      {"id", "Indonesian"}, {"uk", "Ukrainian"}, {"cs", "Czech"},     {"da", "Danish"},
      {"fi", "Finnish"},   {"el", "Greek"},      {"he", "Hebrew"},    {"hu", "Hungarian"},
      {"no", "Norwegian"}, {"nb", "Norwegian"},  {"ro", "Romanian"},  {"sk", "Slovak"}};
  for (const auto& [code, name] : Names) {
    if (lang == code) return name;
  }
  return "Unknown";
}

void Screen::ResetState() { S() = State{}; }

}  // namespace Engine
