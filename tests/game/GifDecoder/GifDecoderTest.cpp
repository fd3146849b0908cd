/*
 * Plays GIF files on a test world's virtual clock and checks the texture, events, status and log
 * that result. The expected pictures come from running the frame reader alone over the same bytes,
 * so playback is compared with the decoding core and not with stored images. The fixture supplies
 * a world and a host object to run coroutines; its Step lets a pending read finish before the
 * clock moves, which keeps the timings repeatable. The last two tests exercise the event type
 * alone, without a world.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/GifDecoder/GifDecoder.h"
#include "game/GifDecoder/GifMemoryStream.h"
#include "game/GifDecoder/GifTexture.h"
#include "tests/game/GifDecoder/GifPeer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fp::game::test {
namespace {

// Has no behaviour of its own; it only gives the playback coroutines an owner that can be stopped
// or destroyed.
class GifHost : public fp::Behaviour {
  FP_OBJECT(GifHost, fp::Behaviour)
};

// Copies the bytes, so the stream does not depend on the caller's vector. Each call gives a new
// stream of its own, which lets a test decode the same file twice independently.
std::shared_ptr<GifStream> Over(const std::vector<uint8_t>& bytes) {
  return std::make_shared<GifMemoryStream>(std::make_shared<const std::vector<uint8_t>>(bytes));
}

std::vector<uint8_t> TextureBytes(const fp::Texture2D* t) {
  return {t->image().data(), t->image().data() + t->image().byteSize()};
}

// The canvas after `frames` frames of a file, read by the decoding core alone.
std::vector<uint8_t> CanvasAfter(const std::vector<uint8_t>& bytes, int frames) {
  GifFrameReader reader;
  reader.Read(Over(bytes));
  for (int i = 0; i < frames; ++i) reader.ReadNextFrame();
  return CanvasBytes(reader);
}

class GifPlayback : public ::testing::Test {
protected:
  static fp::test::WorldOptions Options() {
    fp::test::WorldOptions o;
    // One display frame is a hundredth of a second, the unit of GIF delays, so a delay of 4 spans
    // four steps.
    o.fixedDt = 0.01;
    return o;
  }
  GifPlayback() : world(Options()) {
    world.AddScene("Main");
    world.Start("Main");
    host = world.Spawn<GifHost>("Gif host");
  }

  // One frame, after any frame being read has finished, so every read costs one
  // display frame on the virtual clock however slow this machine is.
  void Step(GifDecoder& d) {
    // The wait is bounded: 20000 sleeps of 100 microseconds, at least 2 seconds, after which a
    // reader that is stuck fails the test's checks instead of hanging it.
    for (int i = 0; i < 20000 && d.reading(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
    world.Step();
  }
  void StepSeconds(GifDecoder& d, double seconds) {
    double end = Time::realtimeSinceStartup() + seconds;
    while (Time::realtimeSinceStartup() < end) Step(d);
  }
  // Matches any part of a record's text, so callers pass the file name along with the message to
  // count only their own lines.
  int CountLog(const std::string& part) {
    auto records = world.log().records();
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&](const LogRecord& r) { return r.text.find(part) != std::string::npos; }));
  }

  fp::test::TestWorld world;
  GifHost* host = nullptr;
};

TEST_F(GifPlayback, EachFrameStaysForItsDelayAndTheEndComesAfterTheLastOnesSecondDelay) {
  // transparent.gif: three frames of 4 hundredths, shown at 0, 0.04 and 0.08 s;
  // the trailer renders the last frame again at 0.12 and its delay runs once more.
  // basic.gif: delays of 5, 10 and 0: the frame after a delay of 0 comes as soon
  // as it is read (one display frame here), and so does the end.
  struct Case {
    const char* file;
    float timeScale;
    std::vector<double> gaps;  // between the texture updates, in real seconds
    // Bounds in seconds since just before Play. For transparent.gif at full speed the last update
    // is due at 0.12 and its delay ends at 0.16, inside 0.14 to 0.19; at half speed that becomes
    // 0.32, inside 0.26 to 0.36.
    double endFrom, endTo;
  };
  const Case cases[] = {
      {"transparent.gif", 1.0f, {0.04, 0.04, 0.04}, 0.14, 0.19},
      {"transparent.gif", 0.5f, {0.08, 0.08, 0.08}, 0.26, 0.36},
      {"basic.gif", 1.0f, {0.05, 0.10, 0.01}, 0.15, 0.21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at time scale " + std::to_string(c.timeScale));
    Time::SetTimeScale(c.timeScale);
    std::vector<uint8_t> bytes = CorpusFile(c.file);
    GifDecoder d;
    ASSERT_EQ(d.Read(Over(bytes), c.file), GifDecoder::STATUS_OK);
    d.Loop = false;
    int ends = 0;
    double endedAt = -1;
    double start = Time::realtimeSinceStartup();
    d.OnEnd.Add([&] {
      ++ends;
      endedAt = Time::realtimeSinceStartup() - start;
    });
    std::vector<double> shown;
    // Taken after Read and before Play, so only the updates made by playback are counted.
    uint32_t version = d.Texture()->version();
    host->StartCoroutine(d.Play());
    // Runs well past the latest allowed end, 0.36 s, so that a second end or a surplus update
    // would show up in the counts.
    while (Time::realtimeSinceStartup() - start < 1.0) {
      Step(d);
      // A read that is over before playback looks can render twice in one frame.
      for (; version != d.Texture()->version(); ++version) shown.push_back(Time::realtimeSinceStartup() - start);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_GE(endedAt, c.endFrom);
    EXPECT_LE(endedAt, c.endTo);
    // Three gaps lie between four updates: the three frames and the repeat of the last one at the
    // trailer.
    ASSERT_EQ(shown.size(), c.gaps.size() + 1);
    // The tolerance is two display frames plus a little for rounding.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], c.gaps[i - 1], 0.021) << "update " << i;
    EXPECT_EQ(TextureBytes(d.Texture()), CanvasAfter(bytes, 3));
    EXPECT_EQ(host->runningRoutineCount(), 0);
  }
  // The time scale is static state, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(GifPlayback, LoopingGoesOnPastTheFilesLoopCount) {
  std::vector<uint8_t> bytes = CorpusFile("basic.gif");
  GifDecoder d;
  ASSERT_EQ(d.Read(Over(bytes)), GifDecoder::STATUS_OK);
  std::atomic<int> loops{0};
  int ends = 0;
  d.OnLoop.Add([&] { ++loops; });
  d.OnEnd.Add([&] { ++ends; });
  host->StartCoroutine(d.Play());
  // A pass of this file takes about 0.16 s, so 1.5 s leaves ample room for more loops than the
  // three the file asks for.
  StepSeconds(d, 1.5);
  EXPECT_EQ(d.LoopCount(), 3);
  EXPECT_GT(loops.load(), 3);
  EXPECT_EQ(ends, 0);
  // Frames read again on later passes do not raise the count.
  EXPECT_EQ(d.FrameCountReadUntilNow(), 3);
  EXPECT_TRUE(d.IsDone());
  // The routines stop first so that none of them can start another read; the wait then covers a
  // read still under way, before the decoder and the counters its handlers refer to go out of
  // scope.
  host->StopAllCoroutines();
  d.WaitForReader();
}

TEST_F(GifPlayback, ATruncatedFileEndsPlaybackWithTheLastWholeFrameShown) {
  std::vector<uint8_t> whole = CorpusFile("magick_optimized.gif");
  // Cut inside the third image's data.
  std::vector<uint64_t> ends;
  {
    auto stream = Over(whole);
    GifFrameReader r;
    // Notes the stream position after each image, up to the first step that is not an image.
    r.Read(stream);
    while (r.ReadNextFrame() == GifFrameReader::Step::Image) ends.push_back(stream->Position());
  }
  ASSERT_GE(ends.size(), 3u);
  // Ending 40 bytes before the end of the third image leaves the first two whole and makes the
  // reader run out of data within the third.
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(ends[2] - 40));

  GifDecoder d;
  ASSERT_EQ(d.Read(Over(cut), "cut.gif"), GifDecoder::STATUS_OK);
  int endsRaised = 0;
  d.OnEnd.Add([&] { ++endsRaised; });
  host->StartCoroutine(d.Play());
  StepSeconds(d, 1.0);
  EXPECT_EQ(endsRaised, 1);
  EXPECT_EQ(d.status(), GifDecoder::STATUS_FORMAT_ERROR);
  EXPECT_EQ(CountLog("[ERROR] [GIF] cut.gif: "), 1);
  // The expected canvas comes from the uncut file after two frames: nothing of the broken third
  // image may reach the texture.
  EXPECT_EQ(TextureBytes(d.Texture()), CanvasAfter(whole, 2));
  EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(GifPlayback, AHeaderThatCannotBeReadEndsPlaybackAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // The cases go through different ways of calling Read: a stream with bad data, a path and a
    // null stream.
    std::function<int(GifDecoder&)> read;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      {"not a GIF", [](GifDecoder& d) { return d.Read(Over({'P', 'N', 'G', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0}), "x.png"); },
       GifDecoder::STATUS_FORMAT_ERROR, "x.png: the data does not start with \"GIF\""},
      {"no file", [](GifDecoder& d) { return d.Read((fs::temp_directory_path() / "no-such-animation.gif").string()); },
       GifDecoder::STATUS_OPEN_ERROR, "no-such-animation.gif: cannot be opened"},
      {"no stream", [](GifDecoder& d) { return d.Read(std::shared_ptr<GifStream>{}, "nothing"); },
       GifDecoder::STATUS_OPEN_ERROR, "nothing: cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GifDecoder d;
    EXPECT_EQ(c.read(d), c.status);
    EXPECT_TRUE(d.Error());
    EXPECT_EQ(d.Texture(), nullptr);
    EXPECT_EQ(d.Sprite(), nullptr);
    // There is no texture to draw into here; the calls must simply return.
    d.RenderCurrentFrame();
    d.RenderNextFrame();
    int ends = 0;
    d.OnEnd.Add([&] { ++ends; });
    host->StartCoroutine(d.Play());
    // No frame is stepped in between, so OnEnd has to be raised while StartCoroutine runs the
    // routine for the first time.
    EXPECT_EQ(ends, 1);
    EXPECT_GE(CountLog(c.logged), 1) << c.logged;
  }
}

TEST_F(GifPlayback, ReadByNameTrimsTheNameButKeepsItsCase) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("flagpeak-gif-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "Anim.GIF";
  std::vector<uint8_t> bytes = CorpusFile("basic.gif");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  GifDecoder d;
  EXPECT_EQ(d.Read(" \t" + file.string() + "\n "), GifDecoder::STATUS_OK);
  EXPECT_EQ(d.Width(), 16);
  ASSERT_NE(d.Texture(), nullptr);
  // Works without a coroutine: the first frame is read and in the texture by the time the call
  // returns.
  d.RenderNextFrame();
  EXPECT_EQ(TextureBytes(d.Texture()), CanvasAfter(bytes, 1));
  // Reuses a decoder that has already read a file, and relies on a file system that tells upper
  // from lower case.
  EXPECT_EQ(d.Read((dir / "anim.gif").string()), GifDecoder::STATUS_OPEN_ERROR);
  fs::remove_all(dir);
}

TEST_F(GifPlayback, DisposalThreeFreezesThePictureWhilePlaybackGoesOn) {
  std::vector<uint8_t> bytes = CorpusFile("disposal3.gif");
  GifDecoder d;
  ASSERT_EQ(d.Read(Over(bytes), "disposal3.gif"), GifDecoder::STATUS_OK);
  int loops = 0, ends = 0;
  d.OnLoop.Add([&] { ++loops; });
  d.OnEnd.Add([&] { ++ends; });
  host->StartCoroutine(d.Play());
  StepSeconds(d, 0.6);
  EXPECT_GT(loops, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(d.Error());
  // The picture stays as the second frame left it, however many passes have gone by.
  EXPECT_EQ(TextureBytes(d.Texture()), CanvasAfter(bytes, 2));
  // Said once, though every later frame is refused the same way.
  EXPECT_EQ(CountLog("[ERROR] [GIF] disposal3.gif: Disposal Method: Restore to previous (3)"), 1);
  // Loop is looked at while playing: cleared in the middle of a pass, it lets that pass run out
  // and then ends playback, once.
  d.Loop = false;
  StepSeconds(d, 0.3);
  EXPECT_EQ(ends, 1);
}

TEST_F(GifPlayback, TheTextureAndSpriteShowTheCanvasUpright) {
  std::vector<uint8_t> bytes = CorpusFile("clipped.gif");
  GifDecoder d;
  ASSERT_EQ(d.Read(Over(bytes)), GifDecoder::STATUS_OK);
  fp::Texture2D* t = d.Texture();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 10);
  EXPECT_EQ(t->height(), 10);
  EXPECT_FALSE(t->mipmaps());
  // 10 x 10 pixels of 4 bytes are 400 bytes, all zero until the first frame is rendered.
  EXPECT_EQ(TextureBytes(t), std::vector<uint8_t>(400, 0));
  ASSERT_NE(d.Sprite(), nullptr);
  EXPECT_EQ(d.Sprite()->texture(), t);
  EXPECT_EQ(d.Sprite()->rect(), fp::Rect(0, 0, 10, 10));
  EXPECT_EQ(d.Sprite()->pivot(), (Vector2{0.5f, 0.5f}));

  // The first image sits at the bottom right (from 6, 7): upright, row 9 of the
  // texture's top-down image is painted and row 0 is not.
  host->StartCoroutine(d.NextFrame());
  // Ten steps are more than one frame needs; the comparison with a single decoded frame below
  // shows that NextFrame does not go on to a second.
  for (int i = 0; i < 10; ++i) Step(d);
  EXPECT_NE(t->GetPixel(7, 9).a, 0);
  EXPECT_EQ(t->GetPixel(7, 0).a, 0);
  EXPECT_EQ(TextureBytes(t), CanvasAfter(bytes, 1));

  d.Dispose();
  // A frame passes before the checks, so they hold even where destruction waits for the end of the
  // frame.
  world.Step();
  EXPECT_EQ(d.Texture(), nullptr);
  EXPECT_EQ(d.Sprite(), nullptr);
  // The top byte is alpha: 0x80, FF, 40, 20 are alpha, red, green and blue, while Color32 lists
  // alpha last.
  EXPECT_EQ(GifDecoder::FromArgb(0x80FF4020u), (Color32{0xFF, 0x40, 0x20, 0x80}));
}

TEST_F(GifPlayback, GifTexturePlaysOnceStopsAfterTheReadAndDisposes) {
  GifTexture none;
  EXPECT_EQ(none.Decoder(), nullptr);
  // Without data there is no decoder, and Play has to be a no-op.
  none.Play(host);
  EXPECT_FALSE(none.isPlaying());

  GifTexture gif(CorpusFile("basic.gif"), "basic.gif");
  GifDecoder* d = gif.Decoder();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(gif.Decoder(), d);
  fp::Texture2D* asTexture = gif;
  EXPECT_EQ(asTexture, d->Texture());
  gif.Play(host);
  // A second Play while playing must not start a second routine, hence the count of 1 below.
  gif.Play(host);
  EXPECT_TRUE(gif.isPlaying());
  EXPECT_EQ(host->runningRoutineCount(), 1);
  // Stopped while its first frame may be on the reading thread: the read is
  // finished before Stop returns.
  gif.Stop(host);
  EXPECT_FALSE(d->reading());
  EXPECT_FALSE(gif.isPlaying());
  EXPECT_EQ(host->runningRoutineCount(), 0);

  gif.Play(host);
  StepSeconds(*d, 0.3);
  EXPECT_TRUE(gif.isPlaying());
  gif.Rewind();
  // Called in the middle of playback, with no Stop before it: Dispose itself has to end the
  // routine and any read. The decoder outlives it, as d is still used afterwards.
  gif.Dispose();
  EXPECT_FALSE(gif.isPlaying());
  EXPECT_FALSE(d->reading());
  world.Step();
  EXPECT_EQ(gif.Texture(), nullptr);
  EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(GifPlayback, PlaybackStopsWithItsOwner) {
  auto gif = std::make_unique<GifTexture>(CorpusFile("basic.gif"));
  gif->Play(host);
  StepSeconds(*gif->Decoder(), 0.2);
  // Destroys the host and leaves the GifTexture alive, so the two go in the opposite order to the
  // other tests; the step after the reset shows that nothing left behind still uses it.
  Object::Destroy(host->gameObject());
  world.Step();
  EXPECT_FALSE(gif->isPlaying());
  gif.reset();
  world.Step();
}

TEST(GifEvent, HandlersAddedOrRemovedDuringARaiseCountFromTheNext) {
  GifEvent e;
  std::vector<std::string> calls;
  uint64_t late = 0;
  uint64_t a = e.Add([&] {
    calls.push_back("a");
    // Adds a handler in the middle of a raise, and only once, as the key doubles as the flag. The
    // first raise therefore calls a and b; the second, with a removed, calls b and then late.
    if (!late) late = e.Add([&] { calls.push_back("late"); });
  });
  e.Add([&] { calls.push_back("b"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  EXPECT_TRUE(e.Remove(a));
  EXPECT_FALSE(e.Remove(a));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
}

TEST(GifEvent, SubscriptionsFromManyThreadsAreNotLost) {
  GifEvent e;
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop) e.Raise();
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        uint64_t k = e.Add([&] { ++calls; });
        // Every odd-numbered handler is removed again, possibly during a raise, so each thread
        // leaves 250 of its 500.
        if (i % 2) e.Remove(k);
      }
    });
  for (std::thread& w : workers) w.join();
  stop = true;
  raiser.join();
  // The raises made during the race added an unpredictable number. With all threads joined, the
  // counter restarts and a single raise counts each surviving handler once: 4 x 250 = 1000.
  calls = 0;
  e.Raise();
  EXPECT_EQ(calls.load(), 4 * 250);
}

}  // namespace
}  // namespace fp::game::test
