#include "game/Shell/ShellTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Reflect.h"
#include "engine/ui/UITypes.h"
#include "game/Shell/AnimatorParameterSetter.h"
#include "game/Shell/BoolVariable.h"
#include "game/Shell/BoundsVariable.h"
#include "game/Shell/ClampedFloatVariable.h"
#include "game/Shell/FloatVariable.h"
#include "game/Shell/GameEvent.h"
#include "game/Shell/GameEventListener.h"
#include "game/Shell/GameEventsCaller.h"
#include "game/Shell/ImageFillSetter.h"
#include "game/Shell/IntegerVariable.h"
#include "game/Shell/LayerVariable.h"
#include "game/Shell/RuntimeProxySingletonBehaviour.h"
#include "game/Shell/SliderSetter.h"
#include "game/Shell/SortingLayerVariable.h"
#include "game/Shell/SortingLayers.h"
#include "game/Shell/StringVariable.h"
#include "game/Shell/TextReplacer.h"
#include "game/Shell/Vector3Variable.h"
#include "game/Shell/VariableReflect.h"

namespace fp::game {

void RegisterShellTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  // Variables (their Variable<T> bases come along with the fields they declare).
  r.Register<BoolVariable>();
  r.Register<IntegerVariable>();
  r.Register<FloatVariable>();
  r.Register<StringVariable>();
  r.Register<Vector3Variable>();
  r.Register<BoundsVariable>();
  r.Register<ClampedFloatVariable>();
  r.Register<LayerVariable>();
  r.Register<SortingLayerVariable>();
  r.Register<SortingLayers>();
  // Events.
  r.Register<GameEvent>();
  r.Register<GameEventListener>();
  r.Register<GameEventsCaller>();
  // The carrier component of settings assets that take part in the frame.
  r.Register<RuntimeProxySingletonBehaviour>();
  // Setters that show shared values in the UI (the UI types first: their fields refer to them).
  fp::RegisterUITypes();
  r.Register<ImageFillSetter>();
  r.Register<TextReplacer>();
  r.Register<SliderSetter>();
  // The setter that drives an animator (the animation types first, for the same reason).
  fp::RegisterAnimationTypes();
  r.Register<AnimatorParameterSetter>();
}

}  // namespace fp::game
