#pragma once
// Owns every running top-level tween and steps them once per frame in the world's tween phase
// (after timed calls and routines, before LateUpdate): scaled tweens by the game's delta,
// unscaled ones by the unscaled delta. Tweens created or killed inside tween callbacks are safe: new
// ones join after the current pass, dead ones are dropped when no pass is running.
#include "engine/tween/TweenBase.h"

#include <string_view>

namespace Engine {

class TweenManager {
 public:
  static void Add(const TweenPtr& tween);
  // Hooks the manager into the current world's frame; Add does it on first use, so this is
  // only needed to be sure the hook is in place before anything tweens.
  static void EnsureInstalled();
  // Scaled tweens advance by gameDt, unscaled ones by unscaledDt.
  static void Step(float gameDt, float unscaledDt);

  // Each returns how many top-level tweens it killed.
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int KillTarget(TweenTargetKey target, bool complete = false);
  static int KillAll(bool complete = false);

  // True while a top-level tween with that id (or target) is alive, playing or not.
  static bool IsTweening(std::string_view id);
  static bool IsTweening(int id);
  static bool IsTweeningTarget(TweenTargetKey target);
  // Live top-level tweens.
  static int Count();

  static void ResetState();

 private:
  template <typename Match>
  static int KillWhere(Match match, bool complete);
  template <typename Match>
  static bool AnyWhere(Match match);
  static void Compact();
};

}  // namespace Engine
