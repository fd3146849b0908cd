#pragma once
// Registers the audio engine's types (clips, mixers, sources, listener) with
// the loaders. Safe to call more than once.

namespace fp::audio {
void RegisterAudioEngineTypes();
}
