#include "game/level/IdentifiableBehaviour.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Application.h"

#include <random>

namespace fp::game {

std::string IdentifiableBehaviour::CreateGuid() {
  // 128 random bits, as a version-4 identifier would carry (less its fixed bits):
  // only uniqueness matters here.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (int half = 0; half < 2; ++half) {
    uint64_t bits = rng();
    for (int i = 0; i < 16; ++i) out[half * 16 + i] = kHex[(bits >> (i * 4)) & 0xF];
  }
  return out;
}

void IdentifiableBehaviour::Awake() {
  if (fp::Application::isPlaying() && m_Guid.empty()) m_Guid = CreateGuid();
}

void IdentifiableBehaviour::OnBeforeSerialize() {
  if (isPrefab()) m_Guid.clear();
}

void IdentifiableBehaviour::Reflect(fp::TypeBuilder<IdentifiableBehaviour>& t) {
  t.Field("m_Guid", &IdentifiableBehaviour::m_Guid);
}

}  // namespace fp::game
