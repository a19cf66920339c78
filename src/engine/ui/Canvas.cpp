/*
 * Maps canvas units to screen pixels and back-fills the root object's size to match. Scale and
 * size come from an enabled CanvasScaler, or default to one unit per pixel. CanvasToScreen
 * combines them into the root matrix, which LocalToScreen extends down the tree to one object.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "engine/ui/CanvasScaler.h"

namespace Engine {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

Vec2 Canvas::CanvasSize(int screenWidth, int screenHeight) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled())
    return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  return scaler->CanvasSizeFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

Affine2D Canvas::CanvasToScreen(int screenWidth, int screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  const Vec2 size = CanvasSize(screenWidth, screenHeight);
  const Vec2 pivot = GetGameObject() != nullptr ? GetGameObject()->Pivot() : Vec2{0.5f, 0.5f};
  // The canvas rectangle is centred on the screen; its pivot is the origin of canvas space.
  const float left = (static_cast<float>(screenWidth) - size.x * s) * 0.5f;
  const float bottom = (static_cast<float>(screenHeight) - size.y * s) * 0.5f;
  Affine2D m;
  m.a = s;
  m.d = s;
  // The translation is where the pivot lands. A letterboxed 1080x1920 canvas on a 1080x2400 screen
  // has scale 1 and bottom 240, so a centred pivot gives ty = 240 + 960 = 1200.
  m.tx = left + pivot.x * size.x * s;
  m.ty = bottom + pivot.y * size.y * s;
  return m;
}

std::optional<PixelRect> Canvas::Viewport(int screenWidth, int screenHeight) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled() || !scaler->Letterbox()) return std::nullopt;
  const float s = ScaleFactor(screenWidth, screenHeight);
  const Vec2 size = CanvasSize(screenWidth, screenHeight);
  const int w = static_cast<int>(std::lround(size.x * s)), h = static_cast<int>(std::lround(size.y * s));
  // The margins on both sides are equal, so the same y serves a top-left origin without flipping.
  return PixelRect{(screenWidth - w) / 2, (screenHeight - h) / 2, w, h};
}

void Canvas::Refresh(int screenWidth, int screenHeight) {
  if (GameObject* go = GetGameObject()) go->SetSize(CanvasSize(screenWidth, screenHeight));
}

Canvas* Canvas::Of(const GameObject* object) {
  if (object == nullptr) return nullptr;
  const GameObject* root = object;
  while (root->Parent() != nullptr) root = root->Parent();
  return root->GetComponent<Canvas>();
}

std::optional<Affine2D> Canvas::LocalToScreen(const GameObject* object, int screenWidth, int screenHeight) {
  Canvas* canvas = Of(object);
  if (canvas == nullptr) return std::nullopt;
  std::vector<const GameObject*> chain;
  // The root is left out because CanvasToScreen already places it; its own local matrix plays no
  // part.
  for (const GameObject* go = object; go->Parent() != nullptr; go = go->Parent()) chain.push_back(go);
  Affine2D m = canvas->CanvasToScreen(screenWidth, screenHeight);
  // The chain was gathered child first, so it is walked backwards to multiply parents before
  // children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->LocalMatrix();
  return m;
}

}  // namespace Engine
