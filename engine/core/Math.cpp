#include "engine/core/Math.h"

#include <cmath>

namespace fp::math {

Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;  // -0.00001 wraps to 359.99999: show it as 0
  return r;
}

Vector3 EulerAngles(const Quaternion& q) {
  // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m10 = cos x sin z, m11 = cos x cos z (row, column). glm is column-major.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: X is +-90 degrees; put all of the remaining turn into Y.
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0)) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // Up parallel to forward: any perpendicular will do; keep it stable.
    r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -1), f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.0f) d = 1.0f;
  return 2.0f * std::acos(d) * kRad2Deg;
}

}  // namespace fp::math
