#pragma once
// The project's sorting layers, in drawing order (first drawn first), each with a
// stable id that content stores. Authored once as the resource "Sorting Layers"
// ({"type": "SortingLayers", "fields": {"layers": [{"name": "Default", "id": 0}, ...]}}).

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp::game {

class SortingLayers : public fp::Asset {
  FP_OBJECT(SortingLayers, fp::Asset)
public:
  struct Layer {
    std::string name;
    int id = 0;
    static void Reflect(fp::StructBuilder<Layer>& s);
  };

  // Drawing order.
  std::vector<Layer> layers;

  // The resource name of the project's list.
  static constexpr const char* kResourceName = "Sorting Layers";

  // The project's list, loaded on first use and kept for the context; null (after
  // a warning, once per context) when the resource is missing.
  static SortingLayers* Project();

  // The id of the first layer with this name.
  std::optional<int> IdOf(std::string_view layerName) const;
  // The name of the layer with this id; empty when there is none.
  std::string NameOf(int id) const;
  // Position in drawing order of the layer with this id; -1 when there is none.
  int IndexOf(int id) const;

  static void Reflect(fp::TypeBuilder<SortingLayers>& t);

private:
  static void ResetStatics();
  static fp::Ref<SortingLayers> project_;
  static bool warnedMissing_;
};

}  // namespace fp::game
