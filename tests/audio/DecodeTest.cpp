// Clips decoded from files made by sox, checked against sox's own figures.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavWriter.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fp::audio;
using namespace fp::audio::test;

namespace {

// Creates the parent folders first, since an ofstream does not.
void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// One row both makes the file and says what the loaded clip must report.
struct ClipCase {
  const char* file;
  const char* sox;  // sox arguments that make it
  bool stream;
  int channels;
};

}  // namespace

TEST(AudioClip, DecodesSoxFilesToTheMixRateWithSoxsLengthAndLevel) {
  // The rows vary container, sample size, channels and streaming. With two source rates, at least
  // one has to be converted to reach kMixRate.
  const ClipCase cases[] = {
      {"tone22k.wav", "-r 22050 -c 1 -b 16 {} synth 1.0 sine 440 vol 0.5", false, 1},
      {"tone44k.wav", "-r 44100 -c 2 -b 24 {} synth 0.75 sine 300 vol 0.25", false, 2},
      {"tone44k.ogg", "-r 44100 -c 1 {} synth 1.5 sine 440 vol 0.5", false, 1},
      {"music.ogg", "-r 44100 -c 2 {} synth 2.0 sine 220 vol 0.5", true, 2},
  };
  const std::string dir = TempFolder("decode");
  std::string assets;
  for (const ClipCase& c : cases) {
    std::string cmd = std::string("sox -n ") + c.sox;
    // The {} marks where the output path goes: sox wants it after the format options and before
    // the synth effect.
    cmd.replace(cmd.find("{}"), 2, dir + "/Audio/" + c.file);
    std::filesystem::create_directories(dir + "/Audio");
    // Shell returns errors along with output, so an empty string means sox had no complaint.
    ASSERT_EQ(Shell(cmd), "") << cmd;
    // The asset file is named after the whole sound file, as in tone22k.wav.json, so the resource
    // path and the clip's name both keep the .wav.
    WriteFile(dir + "/Resources/" + std::string(c.file) + ".json",
              std::string(R"({"type": "AudioClip", "fields": {"file": "Audio/)") + c.file +
                  R"(", "stream": )" + (c.stream ? "true" : "false") + "}}");
  }
  RegisterAudioEngineTypes();
  fp::test::TestWorld world(fp::test::WorldOptions{.contentDir = dir, .dataDir = {}});
  fp::AssetDatabase::Install(world.engine());
  world.AddScene("S");
  world.Start();
  AudioSystem& audio = AudioSystem::Current();
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = dir + "/Audio/" + c.file;
    auto* clip = fp::Resources::Load<AudioClip>(c.file);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->loaded());
    EXPECT_EQ(clip->name(), c.file);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->streamed(), c.stream);
    EXPECT_NEAR(clip->length(), SoxLength(file), 2e-3);
    if (!c.stream) {
      EXPECT_EQ(clip->frequency(), kMixRate);
    }
    // Played and captured, its level is the level sox measures in the file.
    audio.StartCapture();
    auto* s = world.Spawn<AudioSource>("Player");
    s->clip = clip;
    // Read before Play, so the start can be placed within the capture below.
    double at = world.engine().time().realtimeSinceStartup;
    s->Play();
    world.StepSeconds(clip->length() + 0.3);
    auto pcm = audio.TakeCapture();
    // The capture ends at the current dspTime. It holds size / 2 frames, so going back by that
    // many over kMixRate gives the time of its first sample: with 1.3 s captured, dspTime less
    // 1.3.
    double rendered0 = audio.dspTime() - double(pcm.size() / 2) / kMixRate;
    // Seconds from the first captured sample to the expected start of the sound, with one frame of
    // 1/30 s added.
    double start = at - rendered0 + 1.0 / 30;  // a call between frames belongs to the next frame
    // Leaves out 50 ms at each end, so a slight shift in time does not bring silence into the
    // level.
    EXPECT_NEAR(RmsDb(pcm, start + 0.05, start + clip->length() - 0.05), SoxRmsDb(file), 0.1);
    // The search begins 50 ms into the sound. A steady tone passes 1e-4 almost at once, so the
    // answer is about 0.05 if it is playing there, and later or -1 if not.
    EXPECT_NEAR(Onset(pcm, 1e-4f, start + 0.05) - start, 0.05, 1e-3) << "sound from the first frame";
    EXPECT_LT(RmsDb(pcm, start + clip->length() + 0.01, start + clip->length() + 0.25), -100) << "and ends";
    // Removes this player before the next clip is measured.
    fp::Object::Destroy(s->gameObject());
  }
}

// Three faults: no such file, a file that is not a WAV, and a path out of the content folder. Each
// still gives a clip object, not loaded and of length 0, and the reason is in the log.
TEST(AudioClip, FaultsNameTheFile) {
  const std::string dir = TempFolder("faults");
  WriteFile(dir + "/Resources/Missing.json", R"({"type": "AudioClip", "fields": {"file": "Audio/none.ogg"}})");
  // Starts with the four letters of a real WAV file, so checking those alone would not reveal the
  // fault.
  WriteFile(dir + "/Audio/text.wav", "RIFF, but not really");
  WriteFile(dir + "/Resources/Broken.json", R"({"type": "AudioClip", "fields": {"file": "Audio/text.wav"}})");
  WriteFile(dir + "/Resources/Outside.json", R"({"type": "AudioClip", "fields": {"file": "../x.wav"}})");
  RegisterAudioEngineTypes();
  fp::test::TestWorld world(fp::test::WorldOptions{.contentDir = dir, .dataDir = {}});
  fp::AssetDatabase::Install(world.engine());
  for (const char* name : {"Missing", "Broken", "Outside"}) {
    auto* clip = fp::Resources::Load<AudioClip>(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(clip->length(), 0.0f);
  }
  EXPECT_TRUE(world.log().Contains("Audio/none.ogg: cannot read the sound file", fp::LogSeverity::Error));
  EXPECT_TRUE(world.log().Contains("Audio/text.wav: not a readable WAV file", fp::LogSeverity::Error));
  EXPECT_TRUE(world.log().Contains("leaves the content folder", fp::LogSeverity::Error));
  // A source with an unloaded clip plays nothing and reports so.
  auto* s = world.Spawn<AudioSource>();
  s->clip = fp::Resources::Load<AudioClip>("Missing");
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystem, WritesTheMixToAWavFile) {
  const std::string dir = TempFolder("wavout");
  const std::string out = dir + "/out.wav";
  {
    // The block ends the world before sox opens the file it was writing.
    fp::test::TestWorld world;
    AudioSystem::Install(world.engine(), {.device = false, .outFile = out});
    world.AddScene("S");
    world.Start();
    auto* s = world.Spawn<AudioSource>();
    s->clip = Tone("tone", 1.0f);
    s->Play();
    world.StepSeconds(2.0);
  }
  // The 2 s stepped, not the 1 s tone, set the length. The tolerance of 0.04 s is a little over
  // one frame of 1/30 s.
  EXPECT_NEAR(SoxLength(out), 2.0, 0.04);
  // Takes 0.8 s starting at 0.1 s, which lies inside the tone, clear of its start and end.
  std::string stats = Shell("sox \"" + out + "\" -n trim 0.1 0.8 stats");
  // Tone's default amplitude is 0.5, and 20 log10(0.5) is -6.02 dB: the clip reaches the file at
  // its own level.
  EXPECT_NE(stats.find("Pk lev dB      -6.02"), std::string::npos) << stats;
}
