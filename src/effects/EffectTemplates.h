#pragma once
// The effect templates of the game screen, built in code from the game's art
// (assets/Images3): the names EffectController and MaterPool look up, each a small tree of
// images, texts and particle systems whose child names the controller drives. Register() is
// idempotent; templates read the layout variant when a copy is built (the clear burst names
// its emitters after it).
#include <string_view>

#include "engine/core/GameObject.h"

namespace UI {

class EffectTemplates {
 public:
  static void Register();

  // Helpers shared with the controller for the pieces it builds itself.
  static Engine::GameObject* Child(Engine::GameObject* parent, std::string_view name, Engine::Vec2 at,
                                   Engine::Vec2 size);
  static void Picture(Engine::GameObject* go, std::string_view spritePath);
};

}  // namespace UI
