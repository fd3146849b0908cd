#pragma once
// Something that turns a pointer position into hits. Raycasters join the event
// system while enabled; the event system asks all of them and sorts the hits
// (RaycastResult). The GraphicRaycaster serves canvases; a physics raycaster for 3D
// colliders derives from this too, with a lower `sortingPriority` than the UI's.

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace fp {

class Camera;
class PointerEventData;

class BaseRaycaster : public Behaviour {
  FP_OBJECT(BaseRaycaster, Behaviour)
public:
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  // The camera that makes its rays (null: screen space).
  virtual Camera* eventCamera() const = 0;
  // Hits of higher priority come first (UI 100, world 0).
  virtual int sortingPriority() const { return 0; }

  // The enabled raycasters of the current context, in the order they were enabled.
  static std::vector<BaseRaycaster*> all();

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fp
