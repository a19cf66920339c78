/*
 * Turns a world's canvases into a flat draw list, then puts that list on a backend with as little
 * redrawing as it can. Build fills _list by walking each canvas tree through Visit. Draw compares
 * it with _shown, the list of the last drawn frame, to choose between nothing, damaged rectangles
 * and a whole frame. Draw refuses a list built for another size, so Build must run first with the
 * backend's current size, as Render arranges.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/core/DrawChanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
  // No clip means unlimited, so the first mask's rectangle is taken as it is. Rectangles that
  // don't meet give a zero size, not nullopt, which would lift the clip.
  if (!a) return b;
  int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  int x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect ScreenBounds(const Affine2D& m, const Rect& r) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  // Under rotation any corner can be the extreme one, so all four are mapped. Edges are rounded
  // rather than the width: 10.4 to 20.6 becomes x 10, w 11.
  for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                      Vec2{r.x + r.width, r.y + r.height}}) {
    Vec2 p = m.Apply(corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool SceneRenderer::NeedsBuild() const { return !_built || DrawChanges::Count() != _builtAtChange; }

void SceneRenderer::Build(World& world, int screenWidth, int screenHeight) {
  // What the last build saw, to check that an unchanged count means an unchanged frame.
  const bool unmarked = _built && DrawChanges::Count() == _builtAtChange && screenWidth == _listWidth &&
                        screenHeight == _listHeight;
  // Must be read before Clear empties the list it describes.
  const std::uint64_t before = unmarked ? _list.Signature() : 0;
  _builtAtChange = DrawChanges::Count();  // before building: a change made while building counts
  _built = true;
  _list.Clear();
  _listWidth = screenWidth;
  _listHeight = screenHeight;
  std::vector<std::pair<Canvas*, GameObject*>> canvases;
  for (const auto& root : world.Roots()) {
    Canvas* canvas = root->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->Enabled() && root->ActiveSelf()) canvases.emplace_back(canvas, root.get());
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first->SortingOrder() < b.first->SortingOrder(); });
  // Screen pixels with y down, from screen pixels with y up.
  Affine2D flip;
  // Gives y' = height - y: on a 1920 high screen, 1900 from the bottom becomes 20 from the top.
  flip.d = -1.0f;
  flip.ty = static_cast<float>(screenHeight);
  for (auto& [canvas, root] : canvases) {
    canvas->Refresh(screenWidth, screenHeight);
    DrawContext context{_list, flip * canvas->CanvasToScreen(screenWidth, screenHeight), 1.0f,
                        canvas->Viewport(screenWidth, screenHeight), screenWidth, screenHeight};
    Visit(root, context, true);
  }
  if (unmarked && _list.Signature() != before) {
    if (_unmarkedChanges++ == 0)
      Log::Error("render: the frame changed although nothing marked a change (a setter without DrawChanges::Mark); "
                 "the window would show it late");
  }
}

void SceneRenderer::Visit(GameObject* go, DrawContext& parent, bool isRoot) {
  if (!go->ActiveSelf()) return;
  // A copy, so opacity and clip gathered here reach the children but not the siblings.
  DrawContext context = parent;
  // A root's placement already came from CanvasToScreen in Build.
  if (!isRoot) context.toScreen = parent.toScreen * go->LocalMatrix();
  // Groups and masks are gathered before any graphic draws, so they apply to this object's own
  // graphics whatever the component order.
  for (const auto& c : go->Components()) {
    if (!c->Enabled()) continue;
    if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) context.alpha *= group->Alpha();
    if (dynamic_cast<const RectMask*>(c.get()) != nullptr)
      context.clip = Intersect(context.clip, ScreenBounds(context.toScreen, go->LocalRect()));
  }
  if (context.alpha <= 0.0f) return;  // nothing below can show
  for (const auto& c : go->Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic == nullptr || !graphic->Enabled()) continue;
    Guarded([&] { graphic->Draw(context); }, [&] { return TypeName(typeid(*graphic)) + " on '" + go->Name() + "' Draw"; });
  }
  for (const auto& child : go->Children()) Visit(child.get(), context, false);
}

bool SceneRenderer::Render(World& world, RenderBackend& backend, bool force) {
  if (!backend.Draws()) return false;
  Build(world, backend.Width(), backend.Height());
  return Draw(backend, force);
}

bool SceneRenderer::Draw(RenderBackend& backend, bool force) {
  const int w = backend.Width(), h = backend.Height();
  if (!backend.Draws() || w != _listWidth || h != _listHeight) return false;
  const PixelRect screen{0, 0, w, h};
  const bool sameScreen = _shownOn == &backend && w == _shownWidth && h == _shownHeight && _clear == _shownClear;
  bool whole = force || !sameScreen || !backend.KeepsPixels();
  // Tested apart from whole, so even a backend that doesn't keep its pixels skips an identical
  // frame unless forced.
  if (!force && sameScreen && _list.Signature() == _shown.Signature()) return false;
  if (!whole) {
    const std::vector<PixelRect>& damage = _tracker.Between(_shown, _list, screen);
    if (damage.empty()) return false;
    whole = damage.size() == 1 && damage.front() == screen;
    if (!whole) {
      _lastDamage = damage;
      backend.BeginPartialFrame(_clear, _lastDamage);
      _list.Replay(backend, _lastDamage);
    }
  }
  if (whole) {
    _lastDamage.assign(1, screen);
    backend.BeginFrame(_clear);
    _list.Replay(backend);
  }
  // Reached only after drawing; the early returns leave _shown describing what the backend still
  // displays.
  _shown = _list;
  _shownOn = &backend;
  _shownWidth = w;
  _shownHeight = h;
  _shownClear = _clear;
  return true;
}

std::int64_t SceneRenderer::LastDamagedPixels() const {
  std::int64_t n = 0;
  for (const PixelRect& r : _lastDamage) n += r.Area();
  return n;
}

}  // namespace Engine
