/*
 * Hit-tests the UI trees under a screen point and turns touches or the mouse into button presses
 * and clicks. Canvases are visited in draw order by one shared collector, and the hits are
 * reversed so the front-most comes first. Update follows a single pointer at a time: PointerDown
 * remembers the button found there, and PointerUp clicks it only if the same button is still under
 * the point. Live event systems share one registry, and only the one Current picks handles input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

// Collects hits in one depth-first walk, an object's own graphics before its children. The depth
// counter runs on across canvases, so depths are comparable between them.
struct Raycaster {
  Vec2 point;
  std::uint32_t mask;
  std::vector<RaycastResult> hits;
  int depth = 0;

  void Visit(GameObject* go, const Affine2D& parent, bool isRoot, const Affine2D& rootMatrix) {
    if (!go->ActiveSelf()) return;
    const Affine2D m = isRoot ? rootMatrix : parent * go->LocalMatrix();
    if (const CanvasGroup* group = go->GetComponent<CanvasGroup>()) {
      // Returning here drops the whole subtree, so a nested group that does block raycasts cannot
      // bring its children back.
      if (group->Enabled() && !group->BlocksRaycasts()) return;
    }
    const Affine2D inverse = m.Inverse();
    // Testing in local space lets rotated and scaled objects use a plain rectangle test.
    const Vec2 local = inverse.Apply(point);
    if (const RectMask* mask = go->GetComponent<RectMask>()) {
      // A point outside the mask skips this object's graphics as well as its children.
      if (mask->Enabled() && !go->LocalRect().Contains(local)) return;
    }
    for (const auto& c : go->Components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
      // Counted before the hit test, so depth reflects the position among all enabled targets
      // visited, with gaps for those missed.
      ++depth;
      if (!graphic->HitTest(local)) continue;
      int layer = go->Layer();
      // The range check comes before the shift, since shifting a 32-bit value by a negative amount
      // or by 32 or more is undefined.
      bool layerOk = mask == EventSystem::AllLayers || (layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0);
      if (layerOk) hits.push_back(RaycastResult{go->GetRef(), Ref<Graphic>(graphic), point, depth});
    }
    for (const auto& child : go->Children()) Visit(child.get(), m, false, rootMatrix);
  }
};

struct State {
  std::vector<Ref<EventSystem>> systems;
};
State& S() {
  static State state;
  return state;
}

}  // namespace

EventSystem* EventSystem::Current() {
  auto& systems = S().systems;
  // Dead references go first, so the loop can dereference each entry.
  std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r; });
  for (const auto& r : systems) {
    if (r->IsActiveAndEnabled()) return r.Get();
  }
  // With none active, the earliest registered one is still returned, so a non-null result may be
  // disabled.
  return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::Awake() { S().systems.push_back(Ref<EventSystem>(this)); }

void EventSystem::OnDestroy() {
  std::erase_if(S().systems, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint, std::uint32_t layerMask) {
  return RaycastAll(screenPoint, Screen::Width(), Screen::Height(), layerMask);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint, int screenWidth, int screenHeight,
                                                   std::uint32_t layerMask) {
  World* world = World::Current();
  if (world == nullptr) return {};
  std::vector<std::pair<Canvas*, GameObject*>> canvases;
  for (const auto& root : world->Roots()) {
    Canvas* canvas = root->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->Enabled() && root->ActiveSelf()) canvases.emplace_back(canvas, root.get());
  }
  // A stable sort keeps canvases of equal order in root order, so ties resolve the same way on
  // each call.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first->SortingOrder() < b.first->SortingOrder(); });
  Raycaster caster{screenPoint, layerMask, {}, 0};
  for (auto& [canvas, root] : canvases) {
    if (auto viewport = canvas->Viewport(screenWidth, screenHeight)) {
      // Viewports are top-left based; the point is bottom-left based.
      float yDown = static_cast<float>(screenHeight) - screenPoint.y;
      if (screenPoint.x < viewport->x || screenPoint.x > viewport->x + viewport->w || yDown < viewport->y ||
          yDown > viewport->y + viewport->h)
        continue;
    }
    // The root's size must match this screen before the visit, because its own rectangle is tested
    // too.
    canvas->Refresh(screenWidth, screenHeight);
    caster.Visit(root, Affine2D{}, true, canvas->CanvasToScreen(screenWidth, screenHeight));
  }
  std::reverse(caster.hits.begin(), caster.hits.end());
  return caster.hits;
}

bool EventSystem::ScreenPointToLocalPointInRectangle(const GameObject* rect, Vec2 screenPoint, Vec2& local) {
  auto m = Canvas::LocalToScreen(rect, Screen::Width(), Screen::Height());
  if (!m) return false;
  // A near-zero determinant means the object is flattened, for example by a zero scale, and has no
  // usable inverse; `local` is then left untouched.
  if (std::fabs(m->a * m->d - m->b * m->c) < 1e-12f) return false;
  local = m->Inverse().Apply(screenPoint);
  return true;
}

bool EventSystem::RectangleContainsScreenPoint(const GameObject* rect, Vec2 screenPoint) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->LocalRect().Contains(local);
}

bool EventSystem::LocalPointToScreenPoint(const GameObject* rect, Vec2 local, Vec2& screen) {
  auto m = Canvas::LocalToScreen(rect, Screen::Width(), Screen::Height());
  if (!m) return false;
  screen = m->Apply(local);
  return true;
}

bool EventSystem::IsPointerOverGameObject(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

Button* EventSystem::PressedButton() const { return dynamic_cast<Button*>(_pressed.Get()); }

Button* EventSystem::ButtonAt(Vec2 point) {
  for (const RaycastResult& hit : RaycastAll(point)) {
    GameObject* go = hit.gameObject.Get();
    if (go == nullptr) continue;
    // The front-most target decides: a button behind a panel is not pressed through it.
    Button* button = go->GetComponentInParent<Button>();
    // Returning on the first live hit means a front graphic with no button, or with one that is
    // not interactable, yields null instead of trying the hits behind it.
    return button != nullptr && button->IsInteractable() ? button : nullptr;
  }
  return nullptr;
}

void EventSystem::PointerDown(Vec2 point) {
  // Releases a button still held from an earlier press, so it does not stay tinted once `_pressed`
  // is overwritten.
  if (Button* old = PressedButton()) old->SetPressed(false);
  Button* button = ButtonAt(point);
  _pressed = Ref<Component>(button);
  if (button != nullptr) button->SetPressed(true);
}

void EventSystem::PointerUp(Vec2 point) {
  Button* button = PressedButton();
  // Cleared before Click, so a handler that queries PressedButton already sees the press as over.
  _pressed = nullptr;
  if (button == nullptr) return;
  button->SetPressed(false);
  // Sliding off the button before release therefore cancels the click, as does the button becoming
  // non-interactable while held.
  if (ButtonAt(point) == button) button->Click();
}

void EventSystem::OnDisable() {
  if (Button* button = PressedButton()) button->SetPressed(false);
  _pressed = nullptr;
  _down = false;
}

void EventSystem::Update() {
  if (Current() != this) return;
  if (Input::TouchCount() > 0) {
    for (const Touch& t : Input::Touches()) {
      Vec2 p{t.x, t.y};
      // Further fingers are ignored while one is down; only the finger recorded here can end the
      // press.
      if (t.phase == TouchPhase::Began && !_down) {
        _down = true;
        _fingerId = t.fingerId;
        PointerDown(p);
      } else if (_down && t.fingerId == _fingerId && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
        _down = false;
        if (t.phase == TouchPhase::Ended) {
          // A cancelled touch takes the other branch, which removes the tint without clicking.
          PointerUp(p);
        } else if (Button* button = PressedButton()) {
          button->SetPressed(false);
          _pressed = nullptr;
        }
      }
    }
    // While touches exist the mouse is not read, so one gesture cannot press through both paths.
    return;
  }
  Vec2 mouse{Input::MouseX(), Input::MouseY()};
  if (Input::GetMouseButtonDown(0) && !_down) {
    _down = true;
    _fingerId = -1;
    // The id -1 set above marks a mouse press, so releasing the mouse cannot end one begun by a
    // finger.
    PointerDown(mouse);
  } else if (_down && _fingerId == -1 && Input::GetMouseButtonUp(0)) {
    _down = false;
    PointerUp(mouse);
  }
}

}  // namespace Engine
