/*
 * Keeps named draw callbacks in one process-wide table and runs them in turn for a camera, all
 * appending to the same list.
 */
#include "engine/render/DrawSources.h"

#include <map>
#include <string>

namespace fp {

namespace {
// Built on first use, so registration can happen during static initialisation; std::less<> permits
// lookup by string_view.
std::map<std::string, DrawSources::Source, std::less<>>& Table() {
  static std::map<std::string, DrawSources::Source, std::less<>> t;
  return t;
}
}  // namespace

void DrawSources::Register(std::string_view name, Source source) { Table()[std::string(name)] = std::move(source); }

void DrawSources::Unregister(std::string_view name) {
  auto& t = Table();
  if (auto it = t.find(name); it != t.end()) t.erase(it);
}

void DrawSources::Collect(const Camera& camera, std::vector<SourceDraw>& out) {
  for (auto& [name, source] : Table())
    if (source) source(camera, out);
}

}  // namespace fp
