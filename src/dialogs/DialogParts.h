#pragma once
// Small builders shared by the dialog templates: placed children, pictures, labels, the veil
// behind a dialog, its panel and buttons routed to the dialog's OnBtnClk; and the lookup of a
// built label.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "board/Constant.h"
#include "services/LocalText.h"

namespace UI::DialogParts {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

inline const Color Cream = Color::FromBytes(0xff, 0xf6, 0xd8);
inline const Color Gold = Color::FromBytes(0xff, 0xe0, 0x8a);
inline const Color Navy = Color::FromBytes(0x16, 0x12, 0x4a);
inline const Color Ink = Color::FromBytes(0x22, 0x12, 0x5e);

// The label at a path under root; null when either is missing.
inline Engine::Text* TextAt(GameObject* root, const char* path) {
  GameObject* go = root ? root->FindChild(path) : nullptr;
  return go ? go->GetComponent<Engine::Text>() : nullptr;
}

inline GameObject* Child(const char* name, GameObject* parent, Vec2 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  go->SetPivot(pivot);
  return go;
}

inline Engine::Image* Picture(GameObject* go, const char* path, float border = 0.0f) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSpritePath(path);
  image->SetRaycastTarget(false);
  if (border > 0.0f) {
    image->SetType(Engine::ImageType::Sliced);
    image->SetSliceBorder({border, border, border, border});
  }
  return image;
}

// A sliced picture stretched only sideways (buttons and rows keep their ends).
// The dialog panel over an opaque fill (inset past its rounded corners), so nothing of the
// board shows through.
inline void Panel(GameObject* parent, Vec2 at, Vec2 size) {
  auto* back = Child("panelBack", parent, at, {size.x - 110.0f, size.y - 110.0f})->AddComponent<Engine::Image>();
  back->SetColor(Color::FromBytes(0x14, 0x1e, 0x5a));
  back->SetRaycastTarget(false);
  auto* panel = Picture(Child("panel", parent, at, size), "Images3/Dialog/panel", 90.0f);
  panel->SetSliceBorder({90.0f, 400.0f, 90.0f, 400.0f});
}

inline Engine::Image* Plate(GameObject* go, const char* path, float border) {
  auto* image = Picture(go, path);
  image->SetType(Engine::ImageType::Sliced);
  image->SetSliceBorder({border, 0.0f, border, 0.0f});
  return image;
}

inline Engine::Text* Label(GameObject* go, int size, Color color, float outline = 0.0f, Color outlineColor = Ink) {
  auto* text = go->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  if (outline > 0.0f) text->SetOutline(outlineColor, outline);
  return text;
}

// The dark veil behind a dialog; it takes the touches meant for the board.
inline void Veil(GameObject& root) {
  root.SetSize({Models::ReferenceScreenWidth, Models::ReferenceScreenHeight});
  auto* veil = Child("mask", &root, {0, 0}, root.Size())->AddComponent<Engine::Image>();
  veil->SetColor(Color::FromBytes(0x05, 0x04, 0x18, 0xb8));
}

// The dialog's body pops in when it opens.
inline GameObject* Content(const char* name, GameObject& root, Vec2 at) {
  GameObject* content = Child(name, &root, at, root.Size());
  content->AddComponent<Engine::CanvasGroup>();
  content->AddComponent<Engine::Animator>()->SetControllerPath("Images3/Dialog/Anim/dialog_open");
  return content;
}

template <typename Dialog>
Engine::Button* MakeButton(GameObject* go, Dialog* dialog, const char* argument) {
  auto* button = go->AddComponent<Engine::Button>();
  button->SetArgument(argument);
  const Engine::Ref<Dialog> ref(dialog);
  button->SetOnClick([ref](const std::string& arg) {
    if (Dialog* d = ref.Get()) d->OnBtnClk(arg);
  });
  return button;
}

inline GameObject* GreenButton(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = Child(name, parent, at, size);
  auto* image = Plate(go, "Images3/Dialog/btn_green", 70.0f);
  image->SetRaycastTarget(true);
  return go;
}

// A button's caption: the text called textName in the player's language.
inline Engine::Text* Caption(GameObject* button, const char* name, Vec2 at, int size, const char* textName) {
  auto* label = Label(Child(name, button, at, {button->Size().x - 60.0f, 110}), size, Color::White(), 4.0f,
                      Color::FromBytes(0x1c, 0x6b, 0x1a));
  Other::LocalText::Set(label, textName);
  return label;
}

// A word drawn as a picture (the banner and title words), in the player's language.
inline Engine::Image* WordPicture(GameObject* go, const char* englishPath) {
  auto* image = Picture(go, englishPath);
  Other::LocalPicture::Set(image, englishPath);
  return image;
}

}  // namespace UI::DialogParts
