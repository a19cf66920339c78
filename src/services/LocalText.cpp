/*
 * Keeps labels and word pictures in the current language by storing what each shows in a component
 * on its own object. Set finds or adds that component, stores the text name or English path, and
 * calls Apply, which writes to the label or image beside it. RetextAll repeats Apply across the
 * world, so the language must already be switched when it is called.
 */
#include "services/LocalText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Other {

void LocalText::Set(Engine::Text* label, std::string name, std::vector<std::string> args) {
  if (label == nullptr) return;
  Engine::GameObject* go = label->GetGameObject();
  auto* local = go->GetComponent<LocalText>();
  // A label set twice reuses its component, so a later RetextAll cannot write an older text over
  // the newer one.
  if (local == nullptr) local = go->AddComponent<LocalText>();
  local->_name = std::move(name);
  local->_args = std::move(args);
  local->Apply();
}

void LocalText::Forget(Engine::Text* label) {
  if (label == nullptr) return;
  // The component stays but its empty name makes Apply do nothing, so a language switch leaves the
  // label's present words alone. A later Set brings it back into use.
  if (auto* local = label->GetGameObject()->GetComponent<LocalText>()) local->_name.clear();
}

void LocalText::Apply() {
  if (_name.empty()) return;
  if (auto* label = GetComponent<Engine::Text>()) label->SetText(Texts::Format(_name, _args));
}

void LocalText::RetextAll(Engine::World& world) {
  // Inactive ones too: a hidden caption (the other face of a switch, a pooled banner) shows
  // the right words when it appears.
  for (LocalText* text : world.FindObjectsOfType<LocalText>(true)) text->Apply();
  for (LocalPicture* picture : world.FindObjectsOfType<LocalPicture>(true)) picture->Apply();
}

std::string LocalPicture::PathIn(Language language, std::string_view englishPath) {
  std::string path(englishPath);
  // "Images/word" becomes "Images/word_zh" in Chinese and stays as it is in any other language.
  if (language == Language::Chinese) path += "_zh";
  return path;
}

void LocalPicture::Set(Engine::Image* image, std::string englishPath) {
  if (image == nullptr) return;
  Engine::GameObject* go = image->GetGameObject();
  auto* local = go->GetComponent<LocalPicture>();
  if (local == nullptr) local = go->AddComponent<LocalPicture>();
  local->_englishPath = std::move(englishPath);
  local->Apply();
}

void LocalPicture::Apply() {
  if (_englishPath.empty()) return;
  if (auto* image = GetComponent<Engine::Image>()) image->SetSpritePath(PathIn(Texts::Current(), _englishPath));
}

}  // namespace Other
