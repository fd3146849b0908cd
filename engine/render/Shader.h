#pragma once
// Shaders are GLSL files found by name: "<content>/Shaders/<Name>.glsl", else the
// engine's own shader folder (content/Shaders of the source tree). This facade
// also owns the process-wide property ids and the global shader values of the
// current context ("FakeFogPower", "_AmbientColor", ...), which every material
// sees unless it or a renderer's overrides set the same name.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace fp {

class Texture;
struct ShaderValue;

class Shader {
public:
  // The same name gives the same id for the whole process; ids are >= 1.
  static int PropertyToID(std::string_view name);
  // By value: the table may grow (and move its names) under a later
  // PropertyToID on another thread. Empty for an unknown id.
  static std::string PropertyName(int id);

  // Full path of the shader's source file, or empty when no folder has it.
  static std::string FindSourceFile(std::string_view name);
  static bool Exists(std::string_view name) { return !FindSourceFile(name).empty(); }
  // The engine's own shader folder (shaders any content folder can use).
  static const std::string& BuiltinFolder();

  // Global values of the current context.
  static void SetGlobalFloat(std::string_view name, float v);
  static void SetGlobalVector(std::string_view name, const Vector4& v);
  static void SetGlobalColor(std::string_view name, const Color& c) { SetGlobalVector(name, {c.r, c.g, c.b, c.a}); }
  static void SetGlobalTexture(std::string_view name, Texture* t);
  static float GetGlobalFloat(std::string_view name, float fallback = 0);
  static Vector4 GetGlobalVector(std::string_view name, const Vector4& fallback = Vector4(0));
  // Null when the global is not set.
  static const ShaderValue* FindGlobal(int id);
};

}  // namespace fp
