#pragma once
// The tween factories and registry, read like the game's tween calls:
//   Tween::LocalMove(obj, {x, y, 0}, 0.3f)->SetEase(Ease::OutSine)->SetId("guideHand");
//   auto seq = Tween::Sequence(); seq->Append(...)->AppendInterval(0.5f)->AppendCallback(fn);
// Every factory registers the tween with the TweenManager, which steps it once per frame.
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

#include <concepts>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

// A component with an opacity: images, texts, opacity groups, sprites.
template <typename C>
concept HasAlpha = std::derived_from<C, Component> && requires(C& c, float a) {
  { c.Alpha() } -> std::convertible_to<float>;
  c.SetAlpha(a);
};

// A component with a colour (images, texts).
template <typename C>
concept HasColor = std::derived_from<C, Component> && requires(C& c, Color color) {
  { c.GetColor() } -> std::convertible_to<Color>;
  c.SetColor(color);
};

// How an absolute rotation gets to its angle: the short way round, or the whole difference.
// Relative rotations always turn by exactly the amount given (a spinner's +360).
enum class RotateMode { Fast, FastBeyond360 };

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

  // ---- scene objects. The target is the object: Kill(obj) stops these, and a tween whose
  // object is destroyed ends silently. A missing object gives a log line and a tween that
  // ends silently on its first step, so a chain of settings stays harmless.
  static TweenerPtr LocalMove(GameObject* obj, Vec3 to, float duration);
  static TweenerPtr LocalMoveX(GameObject* obj, float x, float duration);
  static TweenerPtr LocalMoveY(GameObject* obj, float y, float duration);
  // World space.
  static TweenerPtr Move(GameObject* obj, Vec3 to, float duration);
  static TweenerPtr MoveX(GameObject* obj, float x, float duration);
  static TweenerPtr MoveY(GameObject* obj, float y, float duration);
  // Cubic Bézier path from where the object is, waypoints in triples [end, control 1,
  // control 2]; resolution = samples per segment for constant speed. SetRelative makes the
  // waypoints offsets from the start.
  static TweenerPtr LocalPath(GameObject* obj, std::vector<Vec3> waypoints, float duration,
                              int resolution = 10);
  static TweenerPtr Path(GameObject* obj, std::vector<Vec3> waypoints, float duration,
                         int resolution = 10);
  static TweenerPtr Scale(GameObject* obj, Vec3 to, float duration);
  static TweenerPtr Scale(GameObject* obj, float uniform, float duration);
  static TweenerPtr ScaleX(GameObject* obj, float x, float duration);
  static TweenerPtr ScaleY(GameObject* obj, float y, float duration);
  // Degrees about z.
  static TweenerPtr LocalRotate(GameObject* obj, float z, float duration,
                                RotateMode mode = RotateMode::Fast);
  static TweenerPtr Rotate(GameObject* obj, float z, float duration,
                           RotateMode mode = RotateMode::Fast);
  static TweenerPtr Size(GameObject* obj, Vec2 to, float duration);
  static TweenerPtr Width(GameObject* obj, float width, float duration);
  static TweenerPtr Height(GameObject* obj, float height, float duration);

  // Opacity of a component, written clamped to 0..1 while the tween itself runs toward
  // `alpha` (a fade toward 3 is fully opaque after a third of its time). The target is the
  // component's object, so Kill(obj) stops it too.
  template <HasAlpha C>
  static TweenerPtr Fade(C* component, float alpha, float duration) {
    const Ref<C> ref(component);
    return FadeOn(
        component, [ref] { C* c = ref.Get(); return c != nullptr ? static_cast<float>(c->Alpha()) : 0.0f; },
        [ref](float a) {
          if (C* c = ref.Get()) c->SetAlpha(a);
        },
        alpha, duration);
  }

  // Colour (alpha included) of a component, each channel kept in 0..1.
  template <HasColor C>
  static TweenerPtr Tint(C* component, Color color, float duration) {
    const Ref<C> ref(component);
    return TintOn(
        component, [ref] { C* c = ref.Get(); return c != nullptr ? Color(c->GetColor()) : Color{}; },
        [ref](Color value) {
          if (C* c = ref.Get()) c->SetColor(value);
        },
        color, duration);
  }

  // Every top-level tween of the object (its transform and its components' fades).
  static int Kill(GameObject* obj, bool complete = false);
  static int Kill(const Ref<GameObject>& obj, bool complete = false);
  static bool IsTweening(GameObject* obj);

  // By id. Each returns how many top-level tweens it killed; complete jumps them to their end
  // first (endless ones are just killed).
  static int Kill(std::string_view id, bool complete = false) { return TweenManager::Kill(id, complete); }
  static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
  static int Kill(int id, bool complete = false) { return TweenManager::Kill(id, complete); }
  static int KillAll(bool complete = false) { return TweenManager::KillAll(complete); }
  static bool IsTweening(std::string_view id) { return TweenManager::IsTweening(id); }
  static bool IsTweening(const char* id) { return IsTweening(std::string_view(id)); }
  static bool IsTweening(int id) { return TweenManager::IsTweening(id); }

 private:
  static TweenerPtr Register(TweenerPtr tweener);
  template <typename T, typename Get, typename Set>
  static TweenerPtr OnObject(const char* what, GameObject* obj, T end, float duration, Get get,
                             Set set);
  static TweenerPtr PathOn(const char* what, GameObject* obj, std::vector<Vec3> waypoints,
                           float duration, int resolution, bool world);
  static TweenerPtr RotateOn(const char* what, GameObject* obj, float z, float duration,
                             RotateMode mode, bool world);
  static TweenerPtr Missing(const char* what);
  static TweenerPtr TintOn(Component* component, std::function<Color()> get,
                           std::function<void(Color)> set, Color color, float duration);
  static TweenerPtr OnComponent(const char* what, Component* component, Tweener::SetupFn setup,
                                Tweener::ApplyFn apply, float duration);
  static TweenerPtr FadeOn(Component* component, std::function<float()> get,
                           std::function<void(float)> set, float alpha, float duration);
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
