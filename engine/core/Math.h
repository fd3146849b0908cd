#pragma once
// Vector and rotation types and the conventions every module shares:
// a left-handed world, +X right, +Y up, +Z forward; angles in degrees at the API;
// Euler angles apply Z, then X, then Y (q = Y * X * Z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fp {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-5f;

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// The Z-X-Y Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as it can
// be. A zero forward gives the identity; a forward parallel to up picks another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
// Angle between two rotations in degrees, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vector3(0);
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline bool Approximately(float a, float b) {
  float m = glm::max(glm::abs(a), glm::abs(b));
  return glm::abs(b - a) < glm::max(1e-6f * m, 1e-6f * 8);
}

}  // namespace math
}  // namespace fp
