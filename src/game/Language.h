#pragma once
// The player's language: Chinese or English, one at a time on every screen.
//
// At each scene start the language is, in this order: the one given on the command line
// (`--lang zh|en`, which is then remembered), the one the player chose before (store key
// "LANGUAGE", "zh" or "en"), the system language (every Chinese variant reads Chinese,
// anything else English). A switch from the menu or the settings dialog is remembered at once,
// apart from a turn in flight (a player's setting), and re-texts what is on screen in place.
#include <optional>
#include <string_view>

#include "util/Texts.h"

namespace UI {

class Language {
 public:
  static constexpr std::string_view StoreKey = "LANGUAGE";

  // The command line's choice for the next scene starts (nullopt: none given).
  static void SetCommandLine(std::optional<Other::Language> language);
  // Picks the language as above and makes it current; call once the store is open and before
  // the scene builds its captions.
  static void ChooseAtStart();

  static Other::Language Current();
  // Makes `language` the player's language: remembered, and every caption, word picture and
  // level name on screen is written again. Nothing happens when it is already current.
  static void Switch(Other::Language language);
  // Chinese <-> English (the switch button); answers the new language.
  static Other::Language Toggle();

  static void ResetState();
};

}  // namespace UI
