/*
 * Shows a press as a tint on a graphic and turns a click into one guarded handler call. Click does
 * not consult IsInteractable, so callers such as the event system check that first.
 */
#include "engine/ui/Button.h"

#include "engine/core/Boundary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::SetInteractable(bool on) {
  _interactable = on;
  if (!on) SetPressed(false);
}

bool Button::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the button's own object, so a group placed there counts too.
  for (const GameObject* go = GetGameObject(); go != nullptr; go = go->Parent()) {
    const CanvasGroup* group = go->GetComponent<CanvasGroup>();
    if (group != nullptr && group->Enabled() && !group->Interactable()) return false;
  }
  return true;
}

void Button::Click() {
  if (!_handler) return;
  // Copies: the handler may replace itself or destroy the button.
  Handler handler = _handler;
  // The failure label needs the argument even after the handler has destroyed the button.
  std::string argument = _argument;
  Guarded([&] { handler(argument); }, [&] { return "button '" + argument + "' handler"; });
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // Untinting the old graphic first keeps it from staying dark; SetPressed below then tints the
  // new one.
  if (Graphic* old = Target()) old->SetStateTint(Color::White());
  _target = Ref<Component>(graphic);
  SetPressed(_pressed);
}

Graphic* Button::Target() const {
  if (auto* graphic = dynamic_cast<Graphic*>(_target.Get())) return graphic;
  GameObject* go = GetGameObject();
  return go != nullptr ? go->GetComponent<Graphic>() : nullptr;
}

void Button::SetPressed(bool pressed) {
  _pressed = pressed;
  if (Graphic* graphic = Target()) graphic->SetStateTint(pressed ? PressedTint : Color::White());
}

}  // namespace Engine
