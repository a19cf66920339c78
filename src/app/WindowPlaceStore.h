#pragma once
// The desktop window's place between runs: where it stood, how big it was and whether it
// filled its display, kept in the settings store as a player's setting of the desktop
// (written apart from any turn, so a turn's save point never carries it).
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Application.h"

namespace App {

constexpr std::string_view WindowPlaceKey = "WINDOW_PLACE";

// {"x":10,"y":20,"width":540,"height":960,"fullscreen":false}
std::string WindowPlaceToJson(const Engine::WindowPlace& place);
// The place in text, or nullopt with the reason in why: an object with whole numbers x and y
// (within +-100000) and width and height (1..16384); "fullscreen" true or false, false when
// absent.
std::optional<Engine::WindowPlace> WindowPlaceFromJson(std::string_view text, std::string& why);

// The place stored in the current store; nullopt when none is (or, with one log line, when the
// stored text is not a place).
std::optional<Engine::WindowPlace> LoadWindowPlace();
// Stores it and commits it at once.
void SaveWindowPlace(const Engine::WindowPlace& place);

}  // namespace App
