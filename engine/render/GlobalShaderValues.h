#pragma once
// Sets global shader values when enabled, so a scene can author its fog, ambient
// light and sky without code:
//   {"type": "GlobalShaderValues", "fields": {
//     "m_Floats": [{"name": "FakeFogPower", "value": 2}],
//     "m_Colors": [{"name": "_AmbientColor", "value": [0.55, 0.57, 0.62]}]}}
// Values stay set after the component goes away (they are the context's globals).

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace fp {

class GlobalShaderValues : public Behaviour {
  FP_OBJECT(GlobalShaderValues, Behaviour)
public:
  struct FloatValue {
    std::string name;
    float value = 0;
    static void Reflect(StructBuilder<FloatValue>& s);
  };
  struct ColorValue {
    std::string name;
    Color value = Color::White();
    static void Reflect(StructBuilder<ColorValue>& s);
  };

  std::vector<FloatValue> m_Floats;
  std::vector<ColorValue> m_Colors;

  void Apply() const;
  static void Reflect(TypeBuilder<GlobalShaderValues>& t);

protected:
  void OnEnable() override { Apply(); }
};

}  // namespace fp
