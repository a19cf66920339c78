#pragma once
// Shooting stars. Every number they draw comes from the decoration generator
// (Tools::GetLookNumFromRange), so watching the sky never changes which rows come next.
//
// MeteorGroup (variants "1" and "2"): slow stars drifting down to the right across the
// group's rectangle, one after another, now and then with a smaller second one. Its pool
// holds a copy of the template and the template itself, and a flight never needs more than
// those two: the second star is always back before the first one lands.
//
// MeteorGroup3 (variant "3"): one quick star, reused, entering over the top or the right
// edge of the screen and leaving past the left one, at a new size, brightness and speed each
// time.
//
// Both fly behind the board. While a star is wholly behind the board's opaque panel
// (hiddenBehind) none of it can show, so its picture is left out of the frame: a star
// crossing behind the board costs no redraw.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "services/ObjectPool.h"

namespace UI {

// Leaves a star's picture out of the frame while it is wholly behind an opaque rectangle.
class StarCover {
 public:
  // The opaque picture (its rectangle short of its rounded corners counts).
  Engine::Ref<Engine::GameObject> hiddenBehind;
  static constexpr float CornerInset = 40.0f;

  void UpdateCover(Engine::GameObject* star) const;
  bool Covers(const Engine::GameObject* star) const;
};

class MeteorGroup : public Engine::Component, public StarCover {
 public:
  // The template, which is also the first star (a child of the group).
  Engine::Ref<Engine::GameObject> meteorTemplate;

  Other::ObjectPool* Pool() const { return _meteorPool.get(); }
  // Stars in flight.
  int Flying() const { return _flying; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // One star of scale 2 x r / 100 (r in rMin..rMax) from a random point of the area, moving
  // by (2, -2) screen widths in secMin..secMax whole seconds; a lead star starts the next.
  void Fly(int rMin, int rMax, int secMin, int secMax, bool lead);
  void ShowMeteor();

  std::unique_ptr<Other::ObjectPool> _meteorPool;
  int _sx = 0, _sy = 0, _ex = 0, _ey = 0;
  int _flying = 0;
};

class MeteorGroup3 : public Engine::Component, public StarCover {
 public:
  Engine::Ref<Engine::GameObject> meteorEff;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Fly();
};

}  // namespace UI
