#pragma once
// Registers the animation module's components and assets with the loaders, and
// its built-in property bindings ("Behaviour.enabled"). Idempotent; the
// animation service calls it when it is installed. Call it before loading
// content that names these types.

namespace fp {

void RegisterAnimationTypes();

}  // namespace fp
