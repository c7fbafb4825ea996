// 4x4 matrices for the stage, column-major as GL takes them. The world is the engine's: +y up,
// and an object facing its +z has its right at +x, so the camera keeps x right, y up and z into
// the screen.
#pragma once

#include <array>
#include <cmath>

#include "engine/Math.h"

namespace crease::render {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  static Mat4 Scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
  }
  // The same rotation as `q * v` of the engine.
  static Mat4 Rotation(Quat q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n > 0) {
      q = {q.x / n, q.y / n, q.z / n, q.w / n};
    } else {
      q = {};
    }
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
  }
  static Mat4 TRS(Vec3 t, Quat q, Vec3 s) { return Translation(t) * Rotation(q) * Scale(s); }

  // Perspective with a vertical field of view; view space looks along +z.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    return r;
  }
  // World to view for a camera at `eye` turned by `rotation` (looking along its local +z).
  static Mat4 View(Vec3 eye, Quat rotation) {
    const Quat inverse{-rotation.x, -rotation.y, -rotation.z, rotation.w};
    return Rotation(inverse) * Translation(eye * -1.0f);
  }
  // Flattens points onto the plane y = h along the direction `light` (which must point down).
  static Mat4 ShadowOnPlane(Vec3 light, float h) {
    Mat4 r;
    const float kx = light.x / light.y, kz = light.z / light.y;
    r.at(0, 1) = -kx;
    r.at(0, 3) = kx * h;
    r.at(1, 1) = 0;
    r.at(1, 3) = h;
    r.at(2, 1) = -kz;
    r.at(2, 3) = kz * h;
    return r;
  }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) {
          s += a.at(row, k) * b.at(k, c);
        }
        r.at(row, c) = s;
      }
    }
    return r;
  }
  Vec3 Point(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vec3 Direction(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
  }
  // Homogeneous transform with the divide by w (w <= 0: behind the eye, returned as is).
  Vec3 Project(Vec3 p, float* wOut = nullptr) const {
    const Vec3 q = Point(p);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    if (wOut != nullptr) {
      *wOut = w;
    }
    return w > 0 ? q / w : q;
  }
};

// The upper 3x3 of the inverse transpose, column-major: turns a shape's normals into world space
// whatever its scale. A degenerate matrix gives the plain 3x3.
inline std::array<float, 9> NormalMatrix(const Mat4& a) {
  const float m00 = a.at(0, 0), m01 = a.at(0, 1), m02 = a.at(0, 2);
  const float m10 = a.at(1, 0), m11 = a.at(1, 1), m12 = a.at(1, 2);
  const float m20 = a.at(2, 0), m21 = a.at(2, 1), m22 = a.at(2, 2);
  const float c00 = m11 * m22 - m12 * m21, c01 = m12 * m20 - m10 * m22, c02 = m10 * m21 - m11 * m20;
  const float c10 = m02 * m21 - m01 * m22, c11 = m00 * m22 - m02 * m20, c12 = m01 * m20 - m00 * m21;
  const float c20 = m01 * m12 - m02 * m11, c21 = m02 * m10 - m00 * m12, c22 = m00 * m11 - m01 * m10;
  const float det = m00 * c00 + m01 * c01 + m02 * c02;
  if (std::fabs(det) < 1e-12f) {
    return {m00, m10, m20, m01, m11, m21, m02, m12, m22};
  }
  // (M^-1)^T = cofactor matrix / det; stored by columns.
  const float k = 1.0f / det;
  return {c00 * k, c10 * k, c20 * k, c01 * k, c11 * k, c21 * k, c02 * k, c12 * k, c22 * k};
}

// Rotation taking direction `from` onto `to` (both need not be unit length).
inline Quat FromToRotation(Vec3 from, Vec3 to) {
  const float lf = from.Length(), lt = to.Length();
  if (!(lf > 0) || !(lt > 0)) {
    return {};
  }
  const Vec3 a = from / lf, b = to / lt;
  const float d = Vec3::Dot(a, b);
  if (d < -0.99999f) {
    Vec3 axis = Vec3::Cross({1, 0, 0}, a);
    if (axis.Length() < 1e-4f) {
      axis = Vec3::Cross({0, 0, 1}, a);
    }
    return Quat::AngleAxis(180, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  Quat q{c.x, c.y, c.z, 1 + d};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline Quat Inverse(Quat q) {
  return {-q.x, -q.y, -q.z, q.w};
}

}  // namespace crease::render
