/*
 * Creates tweens that need no scene object and registers each with TweenManager before returning
 * it, so the settings chained by the caller apply to a tween the manager already holds.
 */
#include "engine/tween/Tween.h"

namespace Engine {

TweenerPtr Tween::Register(TweenerPtr tweener) {
  TweenManager::Add(tweener);
  return tweener;
}

TweenerPtr Tween::Number(float from, float to, float duration, std::function<void(float)> onValue) {
  auto setup = [](bool) {};
  auto apply = [from, to, onValue = std::move(onValue)](float eased) {
    // An ease that overshoots passes the end: from 0 to 10, an eased value of 1.1 gives 11.
    if (onValue) onValue(from + (to - from) * eased);
  };
  return Register(Tweener::Create(duration, std::move(setup), std::move(apply)));
}

TweenerPtr Tween::DelayedCall(float delay, std::function<void()> callback) {
  return Register(Tweener::Create(delay, {}, {}))->SetEase(Ease::Linear)->OnComplete(std::move(callback));
}

SequencePtr Tween::Sequence() {
  SequencePtr sequence = Engine::Sequence::Create();
  TweenManager::Add(sequence);
  return sequence;
}

}  // namespace Engine
