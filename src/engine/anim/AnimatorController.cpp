/*
 * Turns animator JSON into a read-only table of named states and hands the same instance to
 * callers that load the same path. The states are collected first, then the names they refer to
 * are checked against the full table. Lookups return pointers into that table, so a caller must
 * hold the controller for as long as it uses one.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

std::map<std::string, AnimatorControllerPtr, std::less<>>& Cache() {
  static std::map<std::string, AnimatorControllerPtr, std::less<>> cache;
  return cache;
}

}  // namespace

AnimatorControllerPtr AnimatorController::Parse(std::string_view json, std::string_view where) {
  // With exceptions off, broken text gives a discarded value, which is not an object and so takes
  // the error branch too.
  const Json root = Json::parse(json, nullptr, false);
  if (!root.is_object()) {
    Log::Error("anim: animator {} is no JSON object", where);
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  if (auto states = root.find("states"); states != root.end() && states->is_object()) {
    for (const auto& [name, st] : states->items()) {
      const std::string at = fmt::format("{} state {}", where, name);
      if (!st.is_object()) {
        Log::Warn("anim: {} is no object", at);
        continue;
      }
      AnimatorStateData state;
      state.name = name;
      if (auto targets = st.find("targets"); targets != st.end() && targets->is_object()) {
        for (const auto& [path, keys] : targets->items()) {
          auto track = KeyframeTrack::FromJson(keys, at + " \"" + path + "\"");
          state.duration = std::max(state.duration, track.Duration());
          state.targets.emplace_back(path, std::move(track));
        }
      }
      if (auto d = st.find("duration"); d != st.end()) {
        if (d->is_number() && std::isfinite(d->get<double>()) && d->get<double>() >= 0.0) {
          // An explicit duration replaces the one taken from the keys, even when shorter: 0.5 with
          // a last key at 1.2 ends the state at 0.5.
          state.duration = d->get<float>();
        } else {
          Log::Warn("anim: {}: \"duration\" must be a number of seconds", at);
        }
      }
      if (auto l = st.find("loop"); l != st.end() && l->is_boolean()) state.loop = l->get<bool>();
      if (auto n = st.find("next"); n != st.end() && n->is_string()) state.next = n->get<std::string>();
      controller->_states.emplace(name, std::move(state));
    }
  }
  // Runs after the loop above because a state may name one that comes later. The dangling name
  // stays in the data; Animator::Advance finds no state for it and holds the last pose.
  for (const auto& [name, state] : controller->_states) {
    if (!state.next.empty() && controller->_states.count(state.next) == 0) {
      Log::Warn("anim: {} state {}: next state {} does not exist; it holds instead", where, name, state.next);
    }
  }
  if (auto d = root.find("default"); d != root.end() && d->is_string()) {
    controller->_default = d->get<std::string>();
    if (controller->_states.count(controller->_default) == 0) {
      Log::Warn("anim: {}: default state {} does not exist", where, controller->_default);
      // Cleared so that a non-empty default is sure to be found.
      controller->_default.clear();
    }
  }
  return controller;
}

AnimatorControllerPtr AnimatorController::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  AnimatorControllerPtr controller;
  if (auto text = Resources::LoadText(path)) controller = Parse(*text, path);
  // A failure is stored as null as well, so a bad path is not read again until ResetCache.
  cache.emplace(std::string(path), controller);
  return controller;
}

void AnimatorController::ResetCache() { Cache().clear(); }

const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
  auto it = _states.find(name);
  return it == _states.end() ? nullptr : &it->second;
}

}  // namespace Engine
