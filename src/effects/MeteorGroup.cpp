/*
 * Flies star pictures along straight diagonals with linear tweens whose completion callbacks start
 * the next flight, so a sky keeps itself going once Start has run. The pooled sky takes stars from
 * an object pool and puts them back on landing, while the other reuses a single object. In
 * LateUpdate each checks its stars against the cover and switches their images off or on.
 */
#include "effects/MeteorGroup.h"

#include <cmath>
#include <cstdlib>

#include "board/Constant.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "util/Tools.h"

namespace UI {

using Engine::GameObject;
using Models::Constant;
using Other::Tools;

namespace {

int Look(int min, int max) { return Tools::GetLookNumFromRange(min, max); }

}  // namespace

// ---- hidden behind the board ----

bool StarCover::Covers(const GameObject* star) const {
  const GameObject* cover = hiddenBehind.Get();
  if (!cover || !star || !cover->ActiveInHierarchy()) return false;
  const Engine::Vec3 c = cover->Position();
  const Engine::Vec2 cs = cover->Size();
  const Engine::Vec3 lossy = cover->LossyScale();
  // World half extents less the inset: a cover 800 wide at scale 1 gives 800 / 2 - 40 = 360. One
  // under 80 across gets a negative extent, and then no star can pass the test below.
  const float halfW = cs.x * std::fabs(lossy.x) / 2.0f - CornerInset, halfH = cs.y * std::fabs(lossy.y) / 2.0f - CornerInset;
  const Engine::Vec3 p = star->Position();
  const Engine::Vec3 scale = star->LossyScale();
  const Engine::Vec2 size = star->Size();
  // The star's square, however it is turned, lies within this radius of its centre.
  const float reach = 0.5f * std::hypot(size.x * scale.x, size.y * scale.y);
  return p.x - reach >= c.x - halfW && p.x + reach <= c.x + halfW && p.y - reach >= c.y - halfH && p.y + reach <= c.y + halfH;
}

void StarCover::UpdateCover(GameObject* star) const {
  auto* image = star ? star->GetComponent<Engine::Image>() : nullptr;
  if (!image) return;
  const bool show = !Covers(star);
  // Only the image is switched, since MeteorGroup's LateUpdate skips inactive children and a
  // deactivated star would not be looked at again during its flight.
  if (image->Enabled() != show) image->SetEnabled(show);
}

// ---- MeteorGroup ----

void MeteorGroup::Start() {
  GameObject* self = GetGameObject();
  GameObject* first = meteorTemplate.Get();
  if (!self || !first) {
    Engine::Log::Warn("MeteorGroup: no star template; the sky has no drifting stars");
    return;
  }
  _meteorPool = std::make_unique<Other::ObjectPool>();
  _meteorPool->CreateObject(first, 1);
  _meteorPool->Put(first);
  const Engine::Vec2 size = self->Size();
  _sx = static_cast<int>(-size.x / 2.0f);
  _sy = static_cast<int>(-size.y / 2.0f);
  _ex = static_cast<int>(size.x / 2.0f);
  _ey = static_cast<int>(size.y / 2.0f);
  ShowMeteor();
}

void MeteorGroup::LateUpdate() {
  GameObject* self = GetGameObject();
  if (!self) return;
  for (const auto& child : self->Children()) {
    if (child->ActiveSelf()) UpdateCover(child.get());
  }
}

void MeteorGroup::ShowMeteor() {
  // This is the one flight that leads. A second lead would call ShowMeteor on landing too,
  // doubling the chains each round.
  Fly(75, 100, 35, 50, true);
  if (Look(0, 10) > 7) Fly(50, 100, 20, 30, false);
}

void MeteorGroup::Fly(int rMin, int rMax, int secMin, int secMax, bool lead) {
  GameObject* self = GetGameObject();
  GameObject* star = _meteorPool ? _meteorPool->Get() : nullptr;
  if (!self || !star) return;
  star->SetParent(self, false);
  const float scale = 2.0f * static_cast<float>(Look(rMin, rMax)) / 100.0f;
  star->SetLocalScale({scale, scale, 1.0f});
  const int x = Look(_sx, _ex);
  const int y = Look(_sy, _ey);
  star->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
  const float seconds = static_cast<float>(Look(secMin, secMax));
  const float w = Constant::ScreenWidth;
  ++_flying;
  const Engine::Ref<MeteorGroup> group = this;
  const Engine::Ref<GameObject> ref = star;
  Engine::Tween::LocalMove(star, {2.0f * w, -2.0f * w, 0.0f}, seconds)
      ->SetRelative()
      ->SetEase(Engine::Ease::Linear)
      ->OnComplete([group, ref, lead] {
        MeteorGroup* g = group.Get();
        if (!g) return;
        --g->_flying;
        // The star goes back before ShowMeteor runs, so the next lead can take it from the pool.
        if (GameObject* s = ref.Get(); s && g->_meteorPool) g->_meteorPool->Put(s);
        if (lead) g->ShowMeteor();
      });
}

// ---- MeteorGroup3 ----

void MeteorGroup3::Start() { Fly(); }

void MeteorGroup3::LateUpdate() { UpdateCover(meteorEff.Get()); }

void MeteorGroup3::Fly() {
  GameObject* star = meteorEff.Get();
  if (!star) return;
  // Runs from 0.208 for a draw of 1 to 1.0 for 100. Sizes under 0.6 get an opacity drawn from 20
  // to 50 percent, the rest from 50 to 80, so small stars look fainter.
  const float t = static_cast<float>(Look(1, 100)) / 100.0f * 0.8f + 0.2f;
  star->SetLocalScale({t, t, t});
  const int q = t < 0.6f ? 20 : 50;
  const float opacity = static_cast<float>(Look(q, q + 30)) / 100.0f;
  if (auto* image = star->GetComponent<Engine::Image>()) image->SetAlpha(opacity);
  const int w = static_cast<int>(Constant::ScreenWidth), h = static_cast<int>(Constant::ScreenHeight);
  float x = 0.0f, y = 0.0f;
  if (Look(1, 2) == 1) {
    x = static_cast<float>(Look(-w / 4, w / 2) + 100);
    y = Constant::ScreenHeight / 2.0f + 100.0f;
  } else {
    x = Constant::ScreenWidth / 2.0f + 100.0f;
    y = static_cast<float>(Look(-h / 4, h / 2) + 100);
  }
  star->SetLocalPosition({x, y, 0.0f});
  // The distance from x to 100 units past the left edge, used on both axes for a diagonal. With a
  // width of 800, a star from the right starts at 500, so l is 500 + 400 + 100 = 1000; at speed
  // 250 it takes 4 s and ends at x = -500.
  const float l = x + Constant::ScreenWidth / 2.0f + 100.0f;
  const float speed = static_cast<float>(Look(100, 300));
  const Engine::Ref<MeteorGroup3> self = this;
  Engine::Tween::LocalMove(star, {-l, -l, 0.0f}, std::fabs(l) / speed)
      ->SetRelative()
      ->SetEase(Engine::Ease::Linear)
      ->OnComplete([self] {
        if (MeteorGroup3* g = self.Get()) g->Fly();
      });
}

}  // namespace UI
