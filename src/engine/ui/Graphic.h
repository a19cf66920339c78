#pragma once
// Something a canvas draws: the base of Image and Text (and of anything else that wants
// to draw, e.g. particles). A graphic covers its object's rectangle; it is a raycast
// target unless told otherwise.
#include <optional>
#include <span>

#include "engine/core/DrawChanges.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace Engine {

// What a graphic needs to add its triangles: the map from its object's local space
// (y up) to screen pixels (y down), the opacity of the canvas groups above it and the
// clip of the masks above it.
struct DrawContext {
  DrawList& list;
  Affine2D toScreen;
  float alpha = 1.0f;
  std::optional<PixelRect> clip;
  int screenWidth = 0;
  int screenHeight = 0;

  // Screen pixels per local unit (the mean of the two axes' scales).
  float PixelsPerUnit() const;
  // A picture over a local rectangle; u, v run 0..1 from the picture's top-left.
  void DrawSprite(const SpritePtr& sprite, const Rect& local, const Color& color, BlendMode blend, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1);
  // Triangles given in local space (x, y) with texture coordinates.
  void DrawTriangles(const SpritePtr& sprite, std::span<const RenderVertex> local, std::span<const int> indices,
                     const Color& color, BlendMode blend);
  // The final colour of a graphic: its colour with the groups' opacity applied.
  Color Faded(const Color& c) const { return c.WithAlpha(c.a * alpha); }
};

class Graphic : public Component {
 public:
  Engine::Color GetColor() const { return _color; }
  void SetColor(const Engine::Color& color) { Changed(_color, color); }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { Changed(_color.a, alpha); }

  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  // A colour multiplied in at draw time by a control showing its state (a pressed button),
  // so it never fights the graphic's own colour or a fade.
  void SetStateTint(const Engine::Color& tint) { Changed(_stateTint, tint); }
  Engine::Color StateTint() const { return _stateTint; }

  // Adds this graphic's triangles; called by the scene renderer in draw order.
  virtual void Draw(DrawContext& context) = 0;
  // Whether a point in the object's local space hits this graphic.
  virtual bool HitTest(Vec2 local) const;

 protected:
  // Colour × state tint, alpha kept 0..1.
  Engine::Color DrawColor() const;
  // Sets a field that changes what is drawn, marking the change when it is one.
  template <typename T>
  static void Changed(T& field, const T& value) {
    if (field == value) return;
    field = value;
    DrawChanges::Mark();
  }

 private:
  Engine::Color _color;
  Engine::Color _stateTint;
  bool _raycastTarget = true;
};

}  // namespace Engine
