/*
 * Turns a window place into a one-line JSON text and back, and keeps that text under one key of
 * the current settings store. Saving formats the place, stores it and flushes. Loading looks the
 * key up, then parses and checks the text field by field, so a text that fails any check gives no
 * place at all rather than a half-filled one.
 */
#include "app/WindowPlaceStore.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "util/OutsideJson.h"

namespace App {
namespace {

bool ReadInt(const nlohmann::json& j, const char* name, int min, int max, int& out, std::string& why) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) {
    why = fmt::format("\"{}\" is not a whole number", name);
    return false;
  }
  // An unsigned value above INT64_MAX would wrap when read as signed: 18446744073709551615 would
  // become -1 and pass as an x. Pinned to INT64_MAX it fails the range check instead.
  const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : it->get<std::int64_t>();
  if (v < min || v > max) {
    why = fmt::format("\"{}\" {} is not {}..{}", name, v, min, max);
    return false;
  }
  // The cast loses nothing, because min and max are ints and v lies between them. On failure out
  // keeps its old value.
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string WindowPlaceToJson(const Engine::WindowPlace& place) {
  return fmt::format(R"({{"x":{},"y":{},"width":{},"height":{},"fullscreen":{}}})", place.x, place.y, place.width,
                     place.height, place.fullscreen ? "true" : "false");
}

std::optional<Engine::WindowPlace> WindowPlaceFromJson(std::string_view text, std::string& why) {
  const std::optional<nlohmann::json> j = Other::ParseOutsideJson(text, why);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  Engine::WindowPlace place;
  constexpr int Far = 100000, Largest = 16384;
  // The chain stops at the first bad field, so why names that one.
  if (!ReadInt(*j, "x", -Far, Far, place.x, why) || !ReadInt(*j, "y", -Far, Far, place.y, why) ||
      !ReadInt(*j, "width", 1, Largest, place.width, why) || !ReadInt(*j, "height", 1, Largest, place.height, why)) {
    return std::nullopt;
  }
  // Only an absent key is let through; null or 1 is refused like any other non-boolean.
  if (const auto it = j->find("fullscreen"); it != j->end()) {
    if (!it->is_boolean()) {
      why = "\"fullscreen\" is not true or false";
      return std::nullopt;
    }
    place.fullscreen = it->get<bool>();
  }
  return place;
}

std::optional<Engine::WindowPlace> LoadWindowPlace() {
  const Engine::SettingsStore& store = Engine::SettingsStore::Current();
  if (!store.HasKey(WindowPlaceKey)) return std::nullopt;
  std::string why;
  auto place = WindowPlaceFromJson(store.GetString(WindowPlaceKey), why);
  if (!place) Engine::Log::Warn("{}: stored window place ignored ({}); the window opens centred", WindowPlaceKey, why);
  return place;
}

void SaveWindowPlace(const Engine::WindowPlace& place) {
  Engine::SettingsStore& store = Engine::SettingsStore::Current();
  store.SetString(WindowPlaceKey, WindowPlaceToJson(place), Engine::SettingsStore::Group::Apart);
  store.Flush();
}

}  // namespace App
