#pragma once
// The directional light of the lit shader: light travels along the object's +Z.
// The first enabled light is the one used; the rest are ignored (the look asks
// for one sun, ambient light and fog, nothing more).

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace fp {

class Light : public Behaviour {
  FP_OBJECT(Light, Behaviour)
public:
  Color color() const { return m_Color; }
  void SetColor(const Color& c) { m_Color = c; }
  float intensity() const { return m_Intensity; }
  void SetIntensity(float i) { m_Intensity = i; }
  static void Reflect(TypeBuilder<Light>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Color m_Color = Color::White();
  float m_Intensity = 1;
};

}  // namespace fp
