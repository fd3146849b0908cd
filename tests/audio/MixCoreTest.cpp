// The mix thread's side of the mixer: it never allocates or frees (a voice pool
// and reserved lists), a start beyond the pool ends at once and is counted, and
// the capture ring hands samples over in order, counting what did not fit.

#include "engine/audio/MixCore.h"
#include "engine/audio/SampleRing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

// Allocations counted on the thread that sets tCounting (the "mix thread" of a
// test). Replacing the global operators is allowed once per program; this file
// is the only one in test_audio that does.
// GCC pairs the malloc inside the replaced operator new with the free inside the
// replaced delete and warns of a mismatch that is the point of the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local bool tCounting = false;
thread_local int tAllocations = 0;
}  // namespace

// Every form that pairs with malloc/free is replaced, so that no allocation
// made by one set is released by the other (AddressSanitizer checks the pairs).
namespace {
void* Allocate(std::size_t n) noexcept {
  if (tCounting) ++tAllocations;
  return std::malloc(n ? n : 1);
}
void Release(void* p) noexcept {
  if (p && tCounting) ++tAllocations;
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace fp::audio {
namespace {

ClipDataPtr Tone(int64_t frames) {
  auto c = std::make_shared<ClipData>();
  c->name = "tone";
  c->frames = frames;
  c->samples.assign(size_t(frames), 0.25f);
  return c;
}

std::vector<VoiceStart> Starts(int n, uint32_t firstId, const ClipDataPtr& clip) {
  std::vector<VoiceStart> out;
  for (int i = 0; i < n; ++i) {
    VoiceStart s;
    s.id = firstId + uint32_t(i);
    s.clip = clip;
    out.push_back(std::move(s));
  }
  return out;
}

TEST(MixCore, RenderNeverAllocatesAndTheVoicePoolIsReused) {
  MixCore core;
  ClipDataPtr clip = Tone(1500);  // ends within two blocks of 1024
  std::vector<float> out(1024 * 2);
  std::vector<VoiceUpdate> updates;
  std::vector<uint32_t> stops;
  const std::vector<float> buses{1.0f, 0.5f};
  std::vector<FinishedVoice> finished;
  uint32_t id = 1;
  for (int round = 0; round < 6; ++round) {
    // More starts than voices: the main thread lets kMaxVoices wait, the pool
    // holds what fits, the rest end at once.
    auto starts = Starts(MixCore::kMaxVoices + 20, id, clip);
    id += MixCore::kMaxVoices + 20;
    core.Publish(starts, updates, stops, buses);
    for (int block = 0; block < 3; ++block) {
      tCounting = true;
      tAllocations = 0;
      core.Render(out.data(), 1024);
      tCounting = false;
      EXPECT_EQ(tAllocations, 0) << "round " << round << ", block " << block;
    }
    core.Collect(finished);
  }
  EXPECT_EQ(core.activeVoices(), 0);
  EXPECT_EQ(finished.size(), size_t(6 * MixCore::kMaxVoices));  // every voice that waited ends once
  EXPECT_EQ(core.TakeDroppedStarts(), 6 * 20);
  EXPECT_EQ(core.TakeDroppedStarts(), 0);
}

TEST(MixCore, AFullPoolEndsTheExtraStartsAtOnce) {
  MixCore core;
  ClipDataPtr longClip = Tone(48000 * 10);
  std::vector<VoiceUpdate> updates;
  std::vector<uint32_t> stops;
  std::vector<float> out(256 * 2);
  auto first = Starts(MixCore::kMaxVoices, 1, longClip);
  core.Publish(first, updates, stops, {});
  core.Render(out.data(), 256);
  EXPECT_EQ(core.activeVoices(), MixCore::kMaxVoices);
  auto more = Starts(3, 1000, longClip);
  core.Publish(more, updates, stops, {});
  core.Render(out.data(), 256);
  std::vector<FinishedVoice> finished;
  core.Collect(finished);
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0].id, 1000u);
  EXPECT_TRUE(finished[0].clip) << "released by the main thread, not the mix thread";
  EXPECT_EQ(core.activeVoices(), MixCore::kMaxVoices);
  EXPECT_EQ(core.TakeDroppedStarts(), 3);
}

TEST(SampleRing, HandsSamplesOverInOrderAcrossTheWrapAndCountsWhatDidNotFit) {
  SampleRing ring(10);
  std::vector<float> got;
  const float a[] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_TRUE(ring.Write(a, 7));
  ring.ReadAll(got);
  EXPECT_TRUE(ring.Write(a, 6));  // wraps: 3 at the end, 3 at the start
  EXPECT_FALSE(ring.Write(a, 5)); // 4 free: all or nothing
  ring.ReadAll(got);
  EXPECT_EQ(got, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ring.TakeDropped(), 5u);
  EXPECT_EQ(ring.TakeDropped(), 0u);
  tCounting = true;
  tAllocations = 0;
  for (int i = 0; i < 100; ++i) ring.Write(a, 3);
  tCounting = false;
  EXPECT_EQ(tAllocations, 0);
}

}  // namespace
}  // namespace fp::audio
