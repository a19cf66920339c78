// The Tween factories that animate scene objects (transforms and sizes).
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Holds a Ref rather than the pointer, so the check can still be made after the object is gone; an
// object already being destroyed counts as gone too.
Tweener::AliveFn AliveOf(GameObject* obj) {
  return [ref = Ref<GameObject>(obj)] {
    const GameObject* go = ref.Get();
    return go != nullptr && !go->IsDestroying();
  };
}

// The short way from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and its size below 360, so one correction is enough: 350
  // to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

// The factories return this instead of a null pointer when they have no object: a zero-length
// tweener with empty setup and apply functions, whose alive check always answers false.
TweenerPtr Tween::Missing(const char* what) {
  Log::Warn("Tween.{}: no target object; nothing moves", what);
  return Register(Tweener::Create(0.0f, {}, {}, [] { return false; }));
}

// Shared body of the move, scale and size factories: get reads the start value, set writes each
// new one, and T needs only +, - and multiplication by a float. For a move from 2 to 10, an eased
// value of 0.25 shows 4; with relative set, the change is 10 and the same eased value shows 4.5.
template <typename T, typename Get, typename Set>
TweenerPtr Tween::OnObject(const char* what, GameObject* obj, T end, float duration, Get get,
                           Set set) {
  if (obj == nullptr) return Missing(what);
  struct Values {
    T start{};
    T change{};
  };
  auto values = std::make_shared<Values>();
  const Ref<GameObject> ref(obj);
  auto setup = [values, ref, end, get](bool relative) {
    // The start is read when setup runs, not when the factory is called, so whatever moved the
    // object in between is taken into account.
    if (GameObject* go = ref.Get()) values->start = get(*go);
    values->change = relative ? end : end - values->start;
  };
  auto apply = [values, ref, set](float eased) {
    if (GameObject* go = ref.Get()) set(*go, values->start + values->change * eased);
  };
  TweenerPtr tweener = Tweener::Create(duration, std::move(setup), std::move(apply), AliveOf(obj));
  tweener->SetTarget(obj->InstanceId());
  return Register(std::move(tweener));
}

TweenerPtr Tween::LocalMove(GameObject* obj, Vec3 to, float duration) {
  return OnObject(
      "LocalMove", obj, to, duration, [](GameObject& go) { return go.LocalPosition(); },
      [](GameObject& go, Vec3 p) { go.SetLocalPosition(p); });
}

TweenerPtr Tween::LocalMoveX(GameObject* obj, float x, float duration) {
  return OnObject(
      "LocalMoveX", obj, x, duration, [](GameObject& go) { return go.LocalPosition().x; },
      [](GameObject& go, float v) {
        // The position is read afresh on each step, so y and z keep whatever other tweens or code
        // have set meanwhile.
        Vec3 p = go.LocalPosition();
        p.x = v;
        go.SetLocalPosition(p);
      });
}

TweenerPtr Tween::LocalMoveY(GameObject* obj, float y, float duration) {
  return OnObject(
      "LocalMoveY", obj, y, duration, [](GameObject& go) { return go.LocalPosition().y; },
      [](GameObject& go, float v) {
        Vec3 p = go.LocalPosition();
        p.y = v;
        go.SetLocalPosition(p);
      });
}

TweenerPtr Tween::Move(GameObject* obj, Vec3 to, float duration) {
  return OnObject(
      "Move", obj, to, duration, [](GameObject& go) { return go.Position(); },
      [](GameObject& go, Vec3 p) { go.SetPosition(p); });
}

TweenerPtr Tween::MoveX(GameObject* obj, float x, float duration) {
  return OnObject(
      "MoveX", obj, x, duration, [](GameObject& go) { return go.Position().x; },
      [](GameObject& go, float v) {
        Vec3 p = go.Position();
        p.x = v;
        go.SetPosition(p);
      });
}

TweenerPtr Tween::MoveY(GameObject* obj, float y, float duration) {
  return OnObject(
      "MoveY", obj, y, duration, [](GameObject& go) { return go.Position().y; },
      [](GameObject& go, float v) {
        Vec3 p = go.Position();
        p.y = v;
        go.SetPosition(p);
      });
}

TweenerPtr Tween::Scale(GameObject* obj, Vec3 to, float duration) {
  return OnObject(
      "Scale", obj, to, duration, [](GameObject& go) { return go.LocalScale(); },
      [](GameObject& go, Vec3 s) { go.SetLocalScale(s); });
}

TweenerPtr Tween::Scale(GameObject* obj, float uniform, float duration) {
  // z is scaled as well; ScaleX and ScaleY leave it as it is.
  return Scale(obj, Vec3{uniform, uniform, uniform}, duration);
}

TweenerPtr Tween::ScaleX(GameObject* obj, float x, float duration) {
  return OnObject(
      "ScaleX", obj, x, duration, [](GameObject& go) { return go.LocalScale().x; },
      [](GameObject& go, float v) {
        Vec3 s = go.LocalScale();
        s.x = v;
        go.SetLocalScale(s);
      });
}

TweenerPtr Tween::ScaleY(GameObject* obj, float y, float duration) {
  return OnObject(
      "ScaleY", obj, y, duration, [](GameObject& go) { return go.LocalScale().y; },
      [](GameObject& go, float v) {
        Vec3 s = go.LocalScale();
        s.y = v;
        go.SetLocalScale(s);
      });
}

// Writes both sides on every step, so it overwrites what a Width or Height tween on the same
// object has set.
TweenerPtr Tween::Size(GameObject* obj, Vec2 to, float duration) {
  return OnObject(
      "Size", obj, to, duration, [](GameObject& go) { return go.Size(); },
      [](GameObject& go, Vec2 s) { go.SetSize(s); });
}

TweenerPtr Tween::Width(GameObject* obj, float width, float duration) {
  return OnObject(
      "Width", obj, width, duration, [](GameObject& go) { return go.Size().x; },
      [](GameObject& go, float w) { go.SetWidth(w); });
}

TweenerPtr Tween::Height(GameObject* obj, float height, float duration) {
  return OnObject(
      "Height", obj, height, duration, [](GameObject& go) { return go.Size().y; },
      [](GameObject& go, float h) { go.SetHeight(h); });
}

// Not built on OnObject, because the change depends on the mode as well as on relative. From 350
// to 10, Fast turns by 20 and hands the setter 370 at the end, since the angle is not wrapped; any
// other mode turns by -340 and ends at 10.
TweenerPtr Tween::RotateOn(const char* what, GameObject* obj, float z, float duration,
                           RotateMode mode, bool world) {
  if (obj == nullptr) return Missing(what);
  struct Values {
    float start = 0.0f;
    float change = 0.0f;
  };
  auto values = std::make_shared<Values>();
  const Ref<GameObject> ref(obj);
  auto setup = [values, ref, z, mode, world](bool relative) {
    if (GameObject* go = ref.Get()) values->start = world ? go->Rotation() : go->LocalRotation();
    if (relative) {
      // z is the turn itself here, so 720 means two full turns whatever the mode.
      values->change = z;
    } else if (mode == RotateMode::Fast) {
      values->change = ShortestTurn(values->start, z);
    } else {
      values->change = z - values->start;
    }
  };
  auto apply = [values, ref, world](float eased) {
    GameObject* go = ref.Get();
    if (go == nullptr) return;
    const float angle = values->start + values->change * eased;
    if (world) {
      go->SetRotation(angle);
    } else {
      go->SetLocalRotation(angle);
    }
  };
  TweenerPtr tweener = Tweener::Create(duration, std::move(setup), std::move(apply), AliveOf(obj));
  tweener->SetTarget(obj->InstanceId());
  return Register(std::move(tweener));
}

TweenerPtr Tween::LocalRotate(GameObject* obj, float z, float duration, RotateMode mode) {
  return RotateOn("LocalRotate", obj, z, duration, mode, false);
}

TweenerPtr Tween::Rotate(GameObject* obj, float z, float duration, RotateMode mode) {
  return RotateOn("Rotate", obj, z, duration, mode, true);
}

TweenerPtr Tween::PathOn(const char* what, GameObject* obj, std::vector<Vec3> waypoints,
                         float duration, int resolution, bool world) {
  if (obj == nullptr) return Missing(what);
  auto path = std::make_shared<BezierPath>();
  const Ref<GameObject> ref(obj);
  auto setup = [path, ref, waypoints = std::move(waypoints), resolution, world](bool relative) {
    GameObject* go = ref.Get();
    if (go == nullptr) return;
    const Vec3 start = world ? go->Position() : go->LocalPosition();
    // A copy is needed, since the captures of this lambda are const and the offsets below change
    // the points.
    std::vector<Vec3> points = waypoints;
    if (relative) {
      // Each waypoint counts from the start, not from the one before it: start x 1 with waypoints
      // 1 and 2 gives 2 and 3.
      for (Vec3& p : points) p = p + start;
    }
    *path = BezierPath(start, points, resolution);
  };
  auto apply = [path, ref, world](float eased) {
    GameObject* go = ref.Get();
    if (go == nullptr) return;
    const Vec3 p = path->PointAt(eased);
    if (world) {
      go->SetPosition(p);
    } else {
      go->SetLocalPosition(p);
    }
  };
  TweenerPtr tweener = Tweener::Create(duration, std::move(setup), std::move(apply), AliveOf(obj));
  tweener->SetTarget(obj->InstanceId());
  return Register(std::move(tweener));
}

TweenerPtr Tween::LocalPath(GameObject* obj, std::vector<Vec3> waypoints, float duration,
                            int resolution) {
  return PathOn("LocalPath", obj, std::move(waypoints), duration, resolution, false);
}

TweenerPtr Tween::Path(GameObject* obj, std::vector<Vec3> waypoints, float duration,
                       int resolution) {
  return PathOn("Path", obj, std::move(waypoints), duration, resolution, true);
}

// Shared last step of FadeOn and TintOn, which bring their own setup and apply. A component
// without a game object is treated like a null one, as the target id is taken from that object.
TweenerPtr Tween::OnComponent(const char* what, Component* component, Tweener::SetupFn setup,
                              Tweener::ApplyFn apply, float duration) {
  if (component == nullptr || component->GetGameObject() == nullptr) return Missing(what);
  // Both the component and its object must still be there, as the component may be destroyed while
  // the object lives on.
  auto alive = [ref = Ref<Component>(component)] {
    const Component* c = ref.Get();
    return c != nullptr && !c->IsDestroying() && c->GetGameObject() != nullptr &&
           !c->GetGameObject()->IsDestroying();
  };
  TweenerPtr tweener = Tweener::Create(duration, std::move(setup), std::move(apply), std::move(alive));
  // Keyed by the object, not the component, so Tween::Kill on the object stops its fades and tints
  // along with its moves.
  tweener->SetTarget(component->GetGameObject()->InstanceId());
  return Register(std::move(tweener));
}

TweenerPtr Tween::FadeOn(Component* component, std::function<float()> get,
                         std::function<void(float)> set, float alpha, float duration) {
  struct Values {
    float start = 0.0f;
    float change = 0.0f;
  };
  auto values = std::make_shared<Values>();
  auto setup = [values, get = std::move(get), alpha](bool relative) {
    values->start = get();
    // With a start of 0.2 and alpha 0.5 the change is 0.3, or 0.5 when relative, which ends at
    // 0.7.
    values->change = relative ? alpha : alpha - values->start;
  };
  // Only the value handed to set is clamped, so an ease that overshoots cannot push alpha outside
  // 0 to 1, while start and change stay as they were worked out.
  auto apply = [values, set = std::move(set)](float eased) {
    set(std::clamp(values->start + values->change * eased, 0.0f, 1.0f));
  };
  return OnComponent("Fade", component, std::move(setup), std::move(apply), duration);
}

TweenerPtr Tween::TintOn(Component* component, std::function<Color()> get,
                         std::function<void(Color)> set, Color color, float duration) {
  struct Values {
    Color start;
    Color end;
  };
  auto values = std::make_shared<Values>();
  auto setup = [values, get = std::move(get), color](bool relative) {
    values->start = get();
    values->end = color;
    if (relative) {
      const Color& s = values->start;
      // The sum may pass 1: red 0.8 plus 0.5 gives 1.3, so mix reaches 1 at an eased value of 0.4
      // and holds there.
      values->end = Color{s.r + color.r, s.g + color.g, s.b + color.b, s.a + color.a};
    }
  };
  auto apply = [values, set = std::move(set)](float eased) {
    const auto mix = [eased](float a, float b) { return std::clamp(a + (b - a) * eased, 0.0f, 1.0f); };
    const Color& s = values->start;
    const Color& e = values->end;
    set(Color{mix(s.r, e.r), mix(s.g, e.g), mix(s.b, e.b), mix(s.a, e.a)});
  };
  return OnComponent("Tint", component, std::move(setup), std::move(apply), duration);
}

int Tween::Kill(GameObject* obj, bool complete) {
  return obj == nullptr ? 0 : TweenManager::KillTarget(obj->InstanceId(), complete);
}

// Uses the id held by the Ref without resolving the object, so there is no pointer to check; an id
// of 0 kills nothing.
int Tween::Kill(const Ref<GameObject>& obj, bool complete) {
  return TweenManager::KillTarget(obj.Id(), complete);
}

// Also true for tweens that are paused or still in their delay, as the manager looks for live
// ones, not playing ones.
bool Tween::IsTweening(GameObject* obj) {
  return obj != nullptr && TweenManager::IsTweeningTarget(obj->InstanceId());
}

}  // namespace Engine
