#pragma once
// The words the player reads, one table per language, looked up by name. The tables live in
// assets/data/texts/<code>.json ({"name": "text", ...}); the Chinese table holds the game's own
// texts exactly as they stand, the English table an English version of every one of them.
// Texts may carry rich-text colour tags (<color=yellow> 3 </color>), which the translations keep.
//
// A name missing from the current table falls back to the other language, then to the name
// itself, so a forgotten entry shows up on screen instead of an empty label (logged once).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Other {

enum class Language { Chinese, English };

class Texts {
 public:
  static const std::string& Get(std::string_view name);
  // Get(name) with "{0}", "{1}", ... replaced by the arguments in order; other braces stay as
  // they are, so a translator's stray brace never throws.
  static std::string Format(std::string_view name, std::initializer_list<std::string_view> args);
  static std::string Format(std::string_view name, std::span<const std::string> args);
  // The text in a given language, whatever the current one (same fallbacks as Get).
  static const std::string& GetIn(Language language, std::string_view name);

  static Language Current();
  // Switches the language for every later Get; listeners run once per real change.
  static void SetLanguage(Language language);
  static int AddChanged(std::function<void(Language)> listener);
  static void RemoveChanged(int token);

  // "zh" / "en" (the stored and command-line form); nullopt for anything else.
  static std::optional<Language> Parse(std::string_view code);
  static std::string_view Code(Language language);
  // The engine's system-language names ("ChineseSimplified", "Chinese", "ChineseTraditional",
  // "English", ...): every Chinese variant reads Chinese, everything else English.
  static Language FromSystemLanguage(std::string_view systemLanguage);

  // Every name of a language's table, for checks that the tables agree.
  static std::vector<std::string> Names(Language language);

  static void ResetState();
};

}  // namespace Other
