#pragma once
// Registers the timeline module's components with the loaders. Idempotent; call
// it before loading content that names them.

namespace fp {

void RegisterTimelineTypes();

}  // namespace fp
