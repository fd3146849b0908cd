/*
 * Turns shader property names into integer ids, finds a shader's GLSL file by name and passes
 * global shader values on to the current render world. The id table is one per process and guarded
 * by its own mutex, while the globals belong to whichever RenderWorld is current at the time of
 * the call. File lookup checks the name first, then tries the current engine's content folder and
 * last the built-in one, so a content file hides a built-in shader of the same name.
 */
#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fp {

namespace {
// Property ids are facts of the program (like type names), shared by every context.
struct PropertyTable {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // id 0 is never handed out
};
PropertyTable& Table() {
  static PropertyTable t;
  return t;
}

bool SafeName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ')) return false;
  return name.find("..") == std::string_view::npos && name.front() != '/';
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The new id is the length of names, which starts at 1 because of the blank entry: the first
  // name gets 1, the second 2. Both containers must grow under the same lock, or an id would index
  // the wrong name.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  return id > 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : std::string();
}

const std::string& Shader::BuiltinFolder() {
  static const std::string dir = FLAGPEAK_SHADER_DIR;
  return dir;
}

std::string Shader::FindSourceFile(std::string_view name) {
  // A name is a file name inside a shader folder, never a path out of it.
  if (!SafeName(name)) return {};
  namespace fs = std::filesystem;
  // With an error_code, a failing file check counts as not found instead of throwing.
  std::error_code ec;
  if (Engine* e = Engine::CurrentOrNull(); e && !e->config().contentDir.empty()) {
    fs::path p = fs::path(e->config().contentDir) / "Shaders" / (std::string(name) + ".glsl");
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  fs::path p = fs::path(BuiltinFolder()) / (std::string(name) + ".glsl");
  if (fs::is_regular_file(p, ec)) return p.string();
  return {};
}

void Shader::SetGlobalFloat(std::string_view name, float v) { RenderWorld::Current().globals().SetFloat(name, v); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) {
  RenderWorld::Current().globals().SetVector(name, v);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* t) { RenderWorld::Current().globals().SetTexture(name, t); }
float Shader::GetGlobalFloat(std::string_view name, float fallback) {
  return RenderWorld::Current().globals().GetFloat(name, fallback);
}
Vector4 Shader::GetGlobalVector(std::string_view name, const Vector4& fallback) {
  return RenderWorld::Current().globals().GetVector(name, fallback);
}
const ShaderValue* Shader::FindGlobal(int id) { return RenderWorld::Current().globals().Find(id); }

}  // namespace fp
