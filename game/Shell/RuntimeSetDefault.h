#pragma once
// A runtime set with one default instance reachable statically (Self is the
// concrete set type): the first loaded Self, else a new in-memory one that lives
// until the context ends. The one it creates is kept, so every later call
// returns that same set.

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/PersistentAsset.h"
#include "game/Shell/RuntimeSet.h"

namespace fp::game {

template <class Self, class ListType>
class RuntimeSetDefault : public RuntimeSet<ListType> {
  FP_GENERIC_OBJECT(RuntimeSetDefault, RuntimeSet<ListType>)
public:
  // Never null.
  static Self* Default() {
    if (Self* s = _default.get()) return s;
    Track();
    Self* s = fp::FindFirstLoadedObject<Self>();
    if (!s) s = CreatePersistentAsset<Self>();
    _default = s;
    return s;
  }

protected:
  RuntimeSetDefault() = default;

private:
  static void ResetStatics() { _default.Reset(); }
  static void Track() {
    static const bool once = (fp::StaticResets::Add(&ResetStatics), true);
    (void)once;
  }
  static inline fp::Ref<Self> _default;
};

}  // namespace fp::game
