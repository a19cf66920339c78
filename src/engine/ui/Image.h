#pragma once
// A picture on the object's rectangle: sprite (or a plain rectangle without one), colour
// tint and opacity, a material stand-in (grey, additive), drawn whole (simple) or with
// fixed corners (sliced).
#include <string_view>

#include "engine/res/Material.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { Changed(_sprite, sprite); }
  // Loads through Resources; a missing picture leaves no sprite (logged once there).
  void SetSpritePath(std::string_view path);

  const MaterialPtr& GetMaterial() const { return _material; }
  void SetMaterial(MaterialPtr material) { Changed(_material, material); }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { Changed(_type, type); }
  // Sliced drawing: border widths in sprite pixels; when unset the sprite's own border.
  void SetSliceBorder(const SpriteBorder& border) {
    _border = border;
    DrawChanges::Mark();
  }

  // The object takes the sprite's size in pixels (one unit per pixel).
  void SetNativeSize();

  void Draw(DrawContext& context) override;

 private:
  void DrawSliced(DrawContext& context, const SpritePtr& sprite, const Rect& rect, const Color& color,
                  BlendMode blend) const;

  SpritePtr _sprite;
  MaterialPtr _material;
  ImageType _type = ImageType::Simple;
  std::optional<SpriteBorder> _border;
};

}  // namespace Engine
