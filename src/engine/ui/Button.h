#pragma once
// A pressable control: calls one handler with the string argument set on the button (the
// game routes every button of a dialog to one handler and tells them apart by it). While
// held, the object's graphic is darkened; the event system presses and releases it.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace Engine {

class Graphic;

class Button : public Component {
 public:
  using Handler = std::function<void(const std::string&)>;

  void SetOnClick(Handler handler) { _handler = std::move(handler); }
  const std::string& Argument() const { return _argument; }
  void SetArgument(std::string argument) { _argument = std::move(argument); }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // Interactable here, enabled, active, and no canvas group above says otherwise.
  bool IsInteractable() const;

  // Calls the handler now (a failure inside it is logged, never thrown on).
  void Click();

  // The graphic that shows the press; unset, the first graphic on the button's object.
  void SetTargetGraphic(Graphic* graphic);

  bool Pressed() const { return _pressed; }
  void SetPressed(bool pressed);

  static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};

 protected:
  void OnDisable() override { SetPressed(false); }

 private:
  Graphic* Target() const;

  Handler _handler;
  Ref<Component> _target;
  std::string _argument;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace Engine
