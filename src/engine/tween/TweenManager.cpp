#include "engine/tween/TweenManager.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct State {
  std::vector<TweenPtr> tweens;
  // Tweens made while a pass runs; they join when it ends and first step next frame.
  std::vector<TweenPtr> added;
  int busy = 0;
  // The frame hook of the world we step in. The hook's closure holds the token, so the token
  // expires when that world (and its hooks) is gone, even if a new world reuses its address.
  World* world = nullptr;
  HookId hook = 0;
  std::weak_ptr<int> hookToken;
};

State& S() {
  static State state;
  return state;
}

struct BusyScope {
  BusyScope() { ++S().busy; }
  ~BusyScope() { --S().busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

bool Live(const TweenPtr& tween) { return tween && tween->IsActive() && !tween->IsNested(); }

}  // namespace

void TweenManager::EnsureInstalled() {
  State& s = S();
  World* world = World::Current();
  if (world == nullptr || (world == s.world && !s.hookToken.expired())) return;
  auto token = std::make_shared<int>(0);
  s.hook = world->AddFrameHook(FramePhase::Tweens, [token] {
    TweenManager::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  });
  s.world = world;
  s.hookToken = token;
}

void TweenManager::Add(const TweenPtr& tween) {
  if (!tween) return;
  EnsureInstalled();
  if (S().busy > 0) {
    S().added.push_back(tween);
  } else {
    S().tweens.push_back(tween);
  }
}

void TweenManager::Compact() {
  State& s = S();
  if (s.busy > 0) return;
  BusyScope busy;
  // Releasing a dead tween's closures may run destructors that make or kill tweens; the busy
  // scope sends those to `added`, and the loop takes them in.
  std::vector<TweenPtr> dead;
  const auto split = std::stable_partition(s.tweens.begin(), s.tweens.end(), Live);
  for (auto it = split; it != s.tweens.end(); ++it) {
    if (*it && !(*it)->IsNested()) dead.push_back(std::move(*it));
  }
  s.tweens.erase(split, s.tweens.end());
  while (!s.added.empty() || !dead.empty()) {
    for (TweenPtr& tween : dead) tween->ReleaseCallbacks();
    dead.clear();
    std::vector<TweenPtr> added;
    added.swap(s.added);
    for (TweenPtr& tween : added) {
      if (Live(tween)) {
        s.tweens.push_back(std::move(tween));
      } else if (tween && !tween->IsNested()) {
        dead.push_back(std::move(tween));
      }
    }
  }
}

void TweenManager::Step(float gameDt, float unscaledDt) {
  {
    BusyScope busy;
    State& s = S();
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copy: a callback may not reshape the list (busy), but the pointer must outlive Step.
      const TweenPtr tween = s.tweens[i];
      if (!Live(tween)) continue;
      tween->Step(tween->IsUnscaled() ? unscaledDt : gameDt);
    }
  }
  Compact();
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
  int killed = 0;
  {
    BusyScope busy;
    State& s = S();
    // Index loops: completing a tween runs callbacks that may add to `added`.
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
      const TweenPtr tween = s.tweens[i];
      if (Live(tween) && match(*tween)) {
        tween->Kill(complete);
        ++killed;
      }
    }
    for (std::size_t i = 0; i < s.added.size(); ++i) {
      const TweenPtr tween = s.added[i];
      if (Live(tween) && match(*tween)) {
        tween->Kill(complete);
        ++killed;
      }
    }
  }
  Compact();
  return killed;
}

template <typename Match>
bool TweenManager::AnyWhere(Match match) {
  const State& s = S();
  const auto hit = [&](const TweenPtr& tween) { return Live(tween) && match(*tween); };
  return std::any_of(s.tweens.begin(), s.tweens.end(), hit) ||
         std::any_of(s.added.begin(), s.added.end(), hit);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return KillWhere([id](const TweenBase& t) { return t.StringId() && *t.StringId() == id; },
                   complete);
}

int TweenManager::Kill(int id, bool complete) {
  return KillWhere([id](const TweenBase& t) { return t.IntId() && *t.IntId() == id; }, complete);
}

int TweenManager::KillTarget(TweenTargetKey target, bool complete) {
  if (target == 0) return 0;
  return KillWhere([target](const TweenBase& t) { return t.TargetKey() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenBase&) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) {
  return AnyWhere([id](const TweenBase& t) { return t.StringId() && *t.StringId() == id; });
}

bool TweenManager::IsTweening(int id) {
  return AnyWhere([id](const TweenBase& t) { return t.IntId() && *t.IntId() == id; });
}

bool TweenManager::IsTweeningTarget(TweenTargetKey target) {
  if (target == 0) return false;
  return AnyWhere([target](const TweenBase& t) { return t.TargetKey() == target; });
}

int TweenManager::Count() {
  const State& s = S();
  const auto live = std::count_if(s.tweens.begin(), s.tweens.end(), Live) +
                    std::count_if(s.added.begin(), s.added.end(), Live);
  return static_cast<int>(live);
}

void TweenManager::ResetState() {
  State old;
  std::swap(old, S());
  if (!old.hookToken.expired() && old.world == World::Current()) old.world->RemoveFrameHook(old.hook);
  for (std::vector<TweenPtr>* list : {&old.tweens, &old.added}) {
    for (TweenPtr& tween : *list) {
      if (!tween || tween->IsNested()) continue;
      tween->FinishKill(false);
      tween->ReleaseCallbacks();
    }
  }
}

}  // namespace Engine
