/*
 * Formats ALSA's error messages and writes them to the debug log when FLAGPEAK_HAVE_ALSA is set;
 * otherwise the entry point does nothing.
 */
#include "engine/audio/AlsaLog.h"

#include "engine/core/Log.h"

#if FLAGPEAK_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#endif

namespace fp::audio {

#if FLAGPEAK_HAVE_ALSA
namespace {
// ALSA's own printer writes "ALSA lib <file>:<line>:(<function>) <text>[: <error>]".
__attribute__((format(printf, 5, 6))) void AlsaToLog(const char* file, int line, const char* function, int err,
                                                     const char* format, ...) {
  // Text beyond 1023 characters is cut off; vsnprintf still terminates it.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A zero err carries no error code, so there is no snd_strerror text to append.
  if (err != 0)
    Log::Debug("[DEBUG] [AUDIO] ALSA: {}:{}:({}) {}: {}", file ? file : "?", line, function ? function : "?", text,
               snd_strerror(err));
  else
    Log::Debug("[DEBUG] [AUDIO] ALSA: {}:{}:({}) {}", file ? file : "?", line, function ? function : "?", text);
}
}  // namespace

void RouteAlsaMessagesToLog() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&AlsaToLog); });
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace fp::audio
