#include "game/progress/Paths.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"

namespace fp::game {

std::string Paths::m_CachedSavesPath;
bool Paths::m_Computed = false;

void Paths::ResetStatics() {
  m_CachedSavesPath.clear();
  m_Computed = false;
}

const std::string& Paths::savesPath() {
  if (!m_Computed) {
    // Each context may name another folder, so the cache ends with its context.
    StaticResets::Add(&Paths::ResetStatics);
    m_CachedSavesPath = Application::persistentDataPath();
    while (m_CachedSavesPath.size() > 1 && m_CachedSavesPath.back() == '/') m_CachedSavesPath.pop_back();
    m_Computed = true;
  }
  if (!m_CachedSavesPath.empty()) EnsureFolder(m_CachedSavesPath);
  return m_CachedSavesPath;
}

}  // namespace fp::game
