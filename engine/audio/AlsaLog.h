#pragma once
// ALSA reports its own faults (no sound card, an unknown PCM) by printing
// "ALSA lib ..." lines to stderr from inside SDL's device open, past the game's
// log and its --log-level. This hands them to the log instead, at debug level:
// the audio system's own warning ("No audio device ...; mixing offline") says
// what it means for the game, and ALSA's lines are there when asked for.

namespace fp::audio {

// Installs the handler for the whole process (ALSA's handler is process-wide);
// calling it again does nothing. A build without ALSA has nothing to route.
void RouteAlsaMessagesToLog();

}  // namespace fp::audio
