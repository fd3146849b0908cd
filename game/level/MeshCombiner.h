#pragma once
// Merges the static meshes under its object into one mesh per material and
// sorting slot, once, when the level starts (after every ordinary component's
// first run: execution order 1000). The merged renderers stay disabled; the
// merged objects, named "Batched(<material>)", carry `Tag` so that nothing
// merges them again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp {
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class MeshCombiner : public fp::Behaviour {
  FP_OBJECT(MeshCombiner, fp::Behaviour)
public:
  static constexpr int ExecutionOrder = 1000;
  static void Reflect(fp::TypeBuilder<MeshCombiner>& t);

  // What a merged mesh shares: one material and one sorting slot.
  struct MatchProps {
    fp::Ref<fp::Material> mat;
    int sortLayer = 0;  // sorting-layer id
    int sortOrder = 0;
    friend bool operator==(const MatchProps& a, const MatchProps& b);
  };

  std::string Tag = "Ignore Mesh Combiner";
  bool explicitRenderers = false;
  std::vector<fp::Ref<fp::MeshRenderer>> renderers;

protected:
  void Start() override;

private:
  void Combine();
};

}  // namespace fp::game
