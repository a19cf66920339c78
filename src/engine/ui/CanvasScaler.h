#pragma once
// How a canvas designed for a reference resolution fits a screen. The scale blends the
// width ratio and the height ratio geometrically by the match value (0: width decides,
// 1: height decides); the canvas then spans the screen at that scale, so the axis that does
// not decide gets more or fewer units than the reference. With letterbox on, the whole
// reference rectangle is fitted inside the screen instead (the smaller ratio) and nothing
// outside it is drawn or touched.
#include "engine/core/GameObject.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  Vec2 ReferenceResolution() const { return _reference; }
  // Non-positive sizes are refused (logged).
  void SetReferenceResolution(Vec2 size);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  bool Letterbox() const { return _letterbox; }
  void SetLetterbox(bool on) {
    if (on == _letterbox) return;
    _letterbox = on;
    DrawChanges::Mark();
  }

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  // The canvas size in units for a screen of that size.
  Vec2 CanvasSizeFor(float screenWidth, float screenHeight) const;

 private:
  Vec2 _reference{1080.0f, 1920.0f};
  float _match = 0.0f;
  bool _letterbox = false;
};

}  // namespace Engine
