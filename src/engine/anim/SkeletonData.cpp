/*
 * Parses skeleton descriptions from JSON into immutable shared data and caches them by path. Parts
 * are read first, and each accepted name is mapped to its index; animations come second, because
 * their tracks name parts and are stored by that index. A faulty member falls back to its default
 * and a faulty part, track or animation is dropped, so one mistake does not cost the whole
 * skeleton.
 */
#include "engine/anim/SkeletonData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A missing member takes the fallback silently; one of the wrong type takes it with a warning.
float Number(const Json& obj, const char* key, float fallback, std::string_view where, bool& bad) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    bad = true;
    Log::Warn("anim: {}: \"{}\" must be a number", where, key);
    return fallback;
  }
  return it->get<float>();
}

// A member that is missing or no string reads as empty, without a log line.
std::string Text(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The transparent comparator lets Load search by string_view without building a string first.
std::map<std::string, SkeletonDataPtr, std::less<>>& Cache() {
  static std::map<std::string, SkeletonDataPtr, std::less<>> cache;
  return cache;
}

}  // namespace

SkeletonDataPtr SkeletonData::Parse(std::string_view json, std::string_view where) {
  // With exceptions off, a syntax error yields a discarded value, which is no object either, so
  // the check below catches both cases.
  const Json root = Json::parse(json, nullptr, false);
  if (!root.is_object()) {
    Log::Error("anim: skeleton {} is no JSON object", where);
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  std::map<std::string, int, std::less<>> partIndex;
  if (auto parts = root.find("parts"); parts != root.end() && parts->is_array()) {
    for (const Json& p : *parts) {
      const std::string name = p.is_object() ? Text(p, "name") : std::string();
      // An entry that is no object has an empty name and ends here too. Of two parts with the same
      // name the first wins.
      if (name.empty() || partIndex.count(name) != 0) {
        Log::Warn("anim: skeleton {}: a part without a name, or named twice, is dropped", where);
        continue;
      }
      const std::string at = fmt::format("{} part {}", where, name);
      bool bad = false;
      SkeletonPart part;
      part.name = name;
      part.sprite = Text(p, "sprite");
      part.position = {Number(p, "x", 0, at, bad), Number(p, "y", 0, at, bad)};
      part.rotation = Number(p, "rot", 0, at, bad);
      // Negative sizes become 0, which SkeletonAnimation treats as a request for the picture's own
      // size when there is a sprite.
      part.size = {std::max(0.0f, Number(p, "width", 0, at, bad)), std::max(0.0f, Number(p, "height", 0, at, bad))};
      if (auto pv = p.find("pivot"); pv != p.end()) {
        if (pv->is_array() && pv->size() == 2 && (*pv)[0].is_number() && (*pv)[1].is_number()) {
          part.pivot = {(*pv)[0].get<float>(), (*pv)[1].get<float>()};
        } else {
          Log::Warn("anim: {}: \"pivot\" must be [x, y]", at);
        }
      }
      if (auto c = p.find("color"); c != p.end()) {
        auto color = c->is_string() ? Color::Parse(c->get<std::string>()) : std::nullopt;
        if (color) {
          part.color = *color;
          part.coloured = true;
        } else {
          Log::Warn("anim: {}: bad \"color\"", at);
        }
      }
      const std::string parent = Text(p, "parent");
      if (!parent.empty()) {
        auto it = partIndex.find(parent);
        // The map holds just the parts accepted so far, so a part cannot be its own parent and no
        // cycle can form. A failed lookup keeps the part, with parent still -1.
        if (it == partIndex.end()) {
          Log::Warn("anim: {}: parent {} is not an earlier part; placed at the root", at, parent);
        } else {
          part.parent = it->second;
        }
      }
      // The index is the size before the push, so dropped entries leave no gap: "body", an unnamed
      // part and "arm" give body 0 and arm 1.
      partIndex.emplace(name, static_cast<int>(data->_parts.size()));
      data->_parts.push_back(std::move(part));
    }
  }
  if (auto anims = root.find("animations"); anims != root.end() && anims->is_object()) {
    for (const auto& [name, a] : anims->items()) {
      const std::string at = fmt::format("{} animation {}", where, name);
      if (!a.is_object()) {
        Log::Warn("anim: {} is no object", at);
        continue;
      }
      SkeletonAnimationData anim;
      anim.name = name;
      if (auto parts = a.find("parts"); parts != a.end() && parts->is_object()) {
        for (const auto& [partName, keys] : parts->items()) {
          auto it = partIndex.find(partName);
          if (it == partIndex.end()) {
            Log::Warn("anim: {}: no part {}", at, partName);
            continue;
          }
          auto track = KeyframeTrack::FromJson(keys, at + " " + partName);
          anim.duration = std::max(anim.duration, track.Duration());
          anim.tracks.emplace_back(it->second, std::move(track));
        }
      }
      bool bad = false;
      // By now the duration is that of the longest track, and it serves as the fallback: tracks of
      // 0.8 and 1.2 give 1.2, while an explicit 2 gives 2 and an explicit -1 gives 0.
      anim.duration = std::max(0.0f, Number(a, "duration", anim.duration, at, bad));
      data->_animations.emplace(name, std::move(anim));
    }
  }
  return data;
}

SkeletonDataPtr SkeletonData::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  SkeletonDataPtr data;
  if (auto text = Resources::LoadText(path)) data = Parse(*text, path);
  // A null result is cached as well, so a missing or unusable file is not read and logged again
  // until ResetCache.
  cache.emplace(std::string(path), data);
  return data;
}

void SkeletonData::ResetCache() { Cache().clear(); }

// The pointer leads into this object's map, so it is valid as long as the SkeletonData is held.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  auto it = _animations.find(name);
  return it == _animations.end() ? nullptr : &it->second;
}

// Names come in the map's sorted order, not in the order of the JSON text.
std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> names;
  for (const auto& [name, a] : _animations) names.push_back(name);
  return names;
}

}  // namespace Engine
