#pragma once
// A view of the world drawn into the screen (or a render texture): perspective or
// orthographic projection, clip planes, which layers it sees, when it draws
// (depth: lower first), how it clears and where on its target it lands.
//
// Conventions: the world is left-handed with +Z forward; the camera looks along
// its transform's +Z. Screen points are pixels with the origin at the bottom left
// of the target and z = distance in world units in front of the camera; viewport
// points are the same in 0..1 of the camera's rect. The matrices follow GL: the
// view matrix turns the camera's +Z into -Z (the one handedness change, made here
// at the edge) and the projection maps depth to -1..1.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

#include <vector>

namespace fp {

class RenderTexture;

enum class CameraClearFlags : uint8_t {
  Skybox = 1,      // no sky is drawn: clears like SolidColor
  SolidColor = 2,  // colour, depth and stencil
  Depth = 3,       // depth and stencil only (draw over the previous camera)
  Nothing = 4,
};

class Camera : public Behaviour {
  FP_OBJECT(Camera, Behaviour)
public:
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // The camera being drawn while a frame renders, else null.
  static Camera* current();
  // Enabled cameras, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return m_Orthographic; }
  void SetOrthographic(bool o) { m_Orthographic = o; }
  float orthographicSize() const { return m_OrthographicSize; }  // half the view height, world units
  void SetOrthographicSize(float s) { m_OrthographicSize = s; }
  float fieldOfView() const { return m_FieldOfView; }  // vertical, degrees
  void SetFieldOfView(float f) { m_FieldOfView = f; }
  float nearClipPlane() const { return m_NearClipPlane; }
  float farClipPlane() const { return m_FarClipPlane; }
  void SetNearClipPlane(float n) { m_NearClipPlane = n; }
  void SetFarClipPlane(float f) { m_FarClipPlane = f; }
  float depth() const { return m_Depth; }
  void SetDepth(float d) { m_Depth = d; }
  int cullingMask() const { return m_CullingMask; }  // bit i: layer i is drawn
  void SetCullingMask(int mask) { m_CullingMask = mask; }
  CameraClearFlags clearFlags() const { return m_ClearFlags; }
  void SetClearFlags(CameraClearFlags f) { m_ClearFlags = f; }
  Color backgroundColor() const { return m_BackgroundColor; }
  void SetBackgroundColor(const Color& c) { m_BackgroundColor = c; }
  // Normalised viewport rect on the target (0..1).
  Rect rect() const { return {m_Rect.x, m_Rect.y, m_Rect.z, m_Rect.w}; }
  void SetRect(const Rect& r) { m_Rect = {r.x, r.y, r.width, r.height}; }
  RenderTexture* targetTexture() const;
  void SetTargetTexture(RenderTexture* t);

  // Pixel size of the target: the render texture's, else the screen's.
  Vector2 targetSize() const;
  // The rect in target pixels (the normalised rect clipped to 0..1, scaled).
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, along the view (orthographic: along the
  // camera's forward).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  static void Reflect(TypeBuilder<Camera>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  bool m_Orthographic = false;
  float m_OrthographicSize = 5;
  float m_FieldOfView = 60;
  float m_NearClipPlane = 0.3f;
  float m_FarClipPlane = 1000;
  float m_Depth = 0;
  int m_CullingMask = -1;
  CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
  Color m_BackgroundColor{0.86f, 0.91f, 0.96f, 1};
  Vector4 m_Rect{0, 0, 1, 1};
  Ref<RenderTexture> m_TargetTexture;
};

}  // namespace fp
