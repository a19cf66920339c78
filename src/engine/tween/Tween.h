#pragma once
// The tween factories and registry, read like the game's tween calls:
//   Tween::LocalMove(obj, {x, y, 0}, 0.3f)->SetEase(Ease::OutSine)->SetId("guideHand");
//   auto seq = Tween::Sequence(); seq->Append(...)->AppendInterval(0.5f)->AppendCallback(fn);
// Every factory registers the tween with the TweenManager, which steps it once per frame.
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <string_view>

namespace Engine {

class Tween {
 public:
  // A value behind a getter and a setter, for any type with +, - and * float.
  template <typename T>
  static TweenerPtr To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                       float duration, Tweener::AliveFn alive = {});
  // A float from `from` to `to`; onValue gets every step's value.
  static TweenerPtr Number(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls back after `delay` seconds (a tween of nothing, so it has ids, loops and kills).
  static TweenerPtr DelayedCall(float delay, std::function<void()> callback);
  static SequencePtr Sequence();

  // Each returns how many top-level tweens it killed; complete jumps them to their end first.
  static int Kill(std::string_view id, bool complete = false) { return TweenManager::Kill(id, complete); }
  static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
  static int Kill(int id, bool complete = false) { return TweenManager::Kill(id, complete); }
  static int KillAll(bool complete = false) { return TweenManager::KillAll(complete); }
  static bool IsTweening(std::string_view id) { return TweenManager::IsTweening(id); }
  static bool IsTweening(const char* id) { return IsTweening(std::string_view(id)); }
  static bool IsTweening(int id) { return TweenManager::IsTweening(id); }

 private:
  static TweenerPtr Register(TweenerPtr tweener);
};

template <typename T>
TweenerPtr Tween::To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                     float duration, Tweener::AliveFn alive) {
  struct Values {
    T start{};
    T change{};
  };
  auto values = std::make_shared<Values>();
  auto setup = [values, getter = std::move(getter), endValue](bool relative) {
    values->start = getter ? getter() : T{};
    values->change = relative ? endValue : endValue - values->start;
  };
  auto apply = [values, setter = std::move(setter)](float eased) {
    if (setter) setter(values->start + values->change * eased);
  };
  return Register(Tweener::Create(duration, std::move(setup), std::move(apply), std::move(alive)));
}

}  // namespace Engine
