/*
 * Hands authored name and value pairs to Shader as globals. Enabling the component runs Apply, and
 * reflection exposes the same call under "Apply", so values edited later can be pushed again.
 */
#include "engine/render/GlobalShaderValues.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/Shader.h"

namespace fp {

void GlobalShaderValues::FloatValue::Reflect(StructBuilder<FloatValue>& s) {
  s.Field("name", &FloatValue::name).Field("value", &FloatValue::value);
}
void GlobalShaderValues::ColorValue::Reflect(StructBuilder<ColorValue>& s) {
  s.Field("name", &ColorValue::name).Field("value", &ColorValue::value);
}

// Entries without a name are skipped. Lists run in order, so of two floats with one name the later
// is set last.
void GlobalShaderValues::Apply() const {
  for (const FloatValue& f : m_Floats)
    if (!f.name.empty()) Shader::SetGlobalFloat(f.name, f.value);
  for (const ColorValue& c : m_Colors)
    if (!c.name.empty()) Shader::SetGlobalColor(c.name, c.value);
}

void GlobalShaderValues::Reflect(TypeBuilder<GlobalShaderValues>& t) {
  t.Field("m_Floats", &GlobalShaderValues::m_Floats)
      .Field("m_Colors", &GlobalShaderValues::m_Colors)
      .Call("Apply", [](GlobalShaderValues& g) { g.Apply(); });
}

}  // namespace fp
