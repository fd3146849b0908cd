#pragma once
// Obsolete: kept as a base for old content. Gives a component a persistent
// identifier (`m_Guid`, saved with the scene) that is filled in when it first
// wakes during play if it is empty. A component of an object template saves an
// empty identifier, so that each instance made from the template gets its own.

#include "game/level/SimpleBehaviour.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class IdentifiableBehaviour : public SimpleBehaviour {
  FP_OBJECT(IdentifiableBehaviour, SimpleBehaviour)
public:
  static void Reflect(fp::TypeBuilder<IdentifiableBehaviour>& t);

  const std::string& Guid() const { return m_Guid; }
  // A fresh random identifier: 32 lowercase hexadecimal digits, no separators.
  static std::string CreateGuid();
  void AssingNewGuid() { m_Guid = CreateGuid(); }

  // Content tools call this before writing the component out.
  void OnBeforeSerialize();

  std::string m_Guid;

protected:
  // A base only: content names the derived components.
  IdentifiableBehaviour() = default;

  void SetGuid(std::string guid) { m_Guid = std::move(guid); }
  void Awake() override;
};

}  // namespace fp::game
