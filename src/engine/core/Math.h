#pragma once
// Small value types of the UI transform. y points up, angles are degrees about z.
#include <cmath>

namespace Engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vec2 XY() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

// A 2D affine map  p' = (a*x + c*y + tx, b*x + d*y + ty)  with a separate z offset and z scale,
// enough for UI trees that rotate only about z.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;
  float tz = 0.0f, sz = 1.0f;

  static Affine2D FromTRS(Vec3 translate, float rotationDegrees, Vec3 scale) {
    constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
    const float r = rotationDegrees * DegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y,
            translate.x, translate.y, translate.z, scale.z};
  }

  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (directions and sizes, no translation).
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this ∘ rhs: first rhs, then this.
  Affine2D operator*(const Affine2D& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b, a * r.c + c * r.d, b * r.c + d * r.d,
            a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty, sz * r.tz + tz, sz * r.sz};
  }

  // A degenerate map (a zero scale somewhere) inverts to identity on the collapsed axis
  // instead of producing infinities.
  Affine2D Inverse() const {
    const float det = a * d - b * c;
    Affine2D inv;
    if (std::fabs(det) > 1e-12f) {
      inv.a = d / det;
      inv.b = -b / det;
      inv.c = -c / det;
      inv.d = a / det;
      inv.tx = -(inv.a * tx + inv.c * ty);
      inv.ty = -(inv.b * tx + inv.d * ty);
    }
    if (std::fabs(sz) > 1e-12f) {
      inv.sz = 1.0f / sz;
      inv.tz = -tz / sz;
    } else {
      inv.sz = 1.0f;
      inv.tz = 0.0f;
    }
    return inv;
  }
};

}  // namespace Engine
