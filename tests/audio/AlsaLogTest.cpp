// ALSA's own fault reports reach the game's log, not the terminal.

#include "engine/audio/AlsaLog.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#if FLAGPEAK_HAVE_ALSA
#include <alsa/asoundlib.h>

TEST(AlsaLog, AlsaFaultsArriveAsDebugRecordsOfTheLog) {
  fp::audio::RouteAlsaMessagesToLog();
  fp::audio::RouteAlsaMessagesToLog();  // again: still one handler, one record per fault
  fp::Log::SetMinimumSeverity(fp::LogSeverity::Debug);
  fp::LogCapture capture;
  snd_pcm_t* pcm = nullptr;
  // A PCM name no configuration defines: ALSA reports it through its error handler.
  ASSERT_LT(snd_pcm_open(&pcm, "flagpeak_no_such_pcm", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK), 0);
  ASSERT_EQ(capture.Count("Unknown PCM flagpeak_no_such_pcm"), 1);
  const fp::LogRecord r = capture.records().back();
  EXPECT_EQ(r.severity, fp::LogSeverity::Debug);
  EXPECT_TRUE(r.text.starts_with("[DEBUG] [AUDIO] ALSA: pcm.c:")) << r.text;
}
#endif
