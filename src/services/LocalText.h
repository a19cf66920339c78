#pragma once
// Words on screen that follow the player's language. A label set through LocalText keeps the
// name of its text (and what fills its placeholders) on its object; a word picture set through
// LocalPicture keeps the path of its English form. When the language changes, RetextAll writes
// every one of them again in the new language, in place, so an open dialog stays as it is.
//
//   Other::LocalText::Set(label, "settings.title");
//   Other::LocalText::Set(tips, "secondChance.tips", {"3"});
//   Other::LocalPicture::Set(image, "Images3/Eff/ComboScore/combo_word");  // "..._zh" in Chinese
//
// A label that shows a number or other text of no language needs neither.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "util/Texts.h"

namespace Engine {
class Image;
class Text;
class World;
}  // namespace Engine

namespace Other {

class LocalText : public Engine::Component {
 public:
  // label shows Texts::Format(name, args) now and after every language switch. Null is ignored.
  static void Set(Engine::Text* label, std::string name, std::vector<std::string> args = {});
  // The label's words are no longer from the tables (it shows a number from now on, say).
  static void Forget(Engine::Text* label);

  // Writes every text and picture of the world again (the language has changed).
  static void RetextAll(Engine::World& world);

  const std::string& Name() const { return _name; }
  const std::vector<std::string>& Args() const { return _args; }
  void Apply();

 private:
  std::string _name;
  std::vector<std::string> _args;
};

class LocalPicture : public Engine::Component {
 public:
  // The path of a word picture in a language: the English form is the plain path, the Chinese
  // form the same path with "_zh" (tools/art_lang.py draws them at the same size).
  static std::string PathIn(Language language, std::string_view englishPath);
  // image shows the word picture of the current language now and after every switch.
  static void Set(Engine::Image* image, std::string englishPath);

  const std::string& EnglishPath() const { return _englishPath; }
  void Apply();

 private:
  std::string _englishPath;
};

}  // namespace Other
