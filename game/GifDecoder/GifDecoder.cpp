/*
 * Drives a frame reader from two threads and shows its canvas through a texture. Play starts a
 * worker for one read, yields until the busy flag drops, joins the worker and then copies the
 * canvas. Both threads reach the reader under safe_, which is not recursive, so the worker is
 * joined and events are raised with the lock released. A successful Read has to come first, as it
 * creates the texture and sprite.
 */
#include "game/GifDecoder/GifDecoder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/GifDecoder/GifFileStream.h"

namespace fp::game {

namespace {

std::string Trimmed(const std::string& s) {
  const char* space = " \t\n\r\f\v";
  // For " a.gif\n" the bounds are 1 and 5, both inclusive, so five characters are kept. A name of
  // white space alone gives an empty string.
  size_t b = s.find_first_not_of(space);
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(space);
  return s.substr(b, e - b + 1);
}

}  // namespace

GifDecoder::GifDecoder() = default;

GifDecoder::~GifDecoder() {
  // The join comes first: the worker uses this object's members, and destroying a std::thread that
  // is still joinable terminates the process.
  WaitForReader();
  ReleaseTexture();
}

void GifDecoder::ReleaseTexture() {
  if (fp::Sprite* s = sprite_.get()) Object::Destroy(s);
  if (fp::Texture2D* t = texture_.get()) Object::Destroy(t);
  sprite_.Reset();
  texture_.Reset();
}

int GifDecoder::Read(std::shared_ptr<GifStream> stream, std::string name) {
  // Joined before the lock is taken, because the worker needs safe_ to finish and waiting with it
  // held would deadlock.
  WaitForReader();
  ReleaseTexture();
  std::lock_guard lock(safe_);
  reportedFault_ = reportedUnsupported_ = false;
  int status = reader_.Read(std::move(stream), std::move(name));
  if (status != STATUS_OK) {
    Log::Error("[ERROR] [GIF] {}", reader_.error());
    // Marks this fault as logged, since ReadNextFrame would otherwise report it again.
    reportedFault_ = true;
    return status;
  }
  fp::Texture2D* texture = fp::Texture2D::Create(reader_.Width(), reader_.Height(), {0, 0, 0, 0});
  texture->SetName(reader_.name());
  // A frame is drawn once, never tiled: repeating would blend the bottom row into
  // the top one at the edges under bilinear filtering.
  texture->SetWrapMode(fp::TextureWrapMode::Clamp);
  texture_ = texture;
  sprite_ = fp::Sprite::Create(texture, fp::Rect(0, 0, static_cast<float>(reader_.Width()),
                                                 static_cast<float>(reader_.Height())),
                               {0.5f, 0.5f});
  return status;
}

int GifDecoder::Read(const std::string& name) {
  std::string path = Trimmed(name);
  auto file = std::make_shared<GifFileStream>(path);
  if (!file->isOpen()) {
    // An unopenable file still resets the decoder: a null stream is an open error.
    return Read(std::shared_ptr<GifStream>{}, path);
  }
  return Read(std::move(file), path);
}

void GifDecoder::ReadNextFrame() {
  GifFrameReader::Step step;
  {
    std::lock_guard lock(safe_);
    step = reader_.ReadNextFrame();
    if (step == GifFrameReader::Step::Failed && !reportedFault_) {
      reportedFault_ = true;
      Log::Error("[ERROR] [GIF] {}", reader_.error());
    } else if (step == GifFrameReader::Step::Unsupported && !reportedUnsupported_) {
      // Every later frame is refused the same way: say it once.
      reportedUnsupported_ = true;
      Log::Error("[ERROR] [GIF] {}", reader_.error());
    }
  }
  // Raised outside the lock so that a handler can call the accessors or Rewind, which lock safe_
  // themselves.
  if (step == GifFrameReader::Step::Trailer) OnLoop.Raise();
}

void GifDecoder::RenderCurrentFrame() {
  fp::Texture2D* texture = texture_.get();
  if (!texture) return;
  // Held for the whole copy, so a frame half drawn by a reader is never published.
  std::lock_guard lock(safe_);
  reader_.image().ApplyTo(texture);
}

void GifDecoder::RenderNextFrame() {
  ReadNextFrame();
  RenderCurrentFrame();
}

void GifDecoder::StartReader() {
  WaitForReader();
  // Set before the thread starts; set afterwards, it could overwrite the worker's own false and
  // leave the waiting loops spinning.
  workerBusy_ = true;
  worker_ = std::thread([this] {
    ReadNextFrame();
    workerBusy_ = false;
  });
}

void GifDecoder::WaitForReader() {
  // A finished thread stays joinable until joined, and assigning a new thread over it would
  // terminate the process.
  if (worker_.joinable()) worker_.join();
}

fp::Routine GifDecoder::NextFrame() {
  StartReader();
  if (Time::isVirtualClock()) WaitForReader();
  while (workerBusy_) co_await fp::NextFrame{};
  WaitForReader();
  RenderCurrentFrame();
}

fp::Routine GifDecoder::Play() {
  for (;;) {
    // A header that could not be read, or a fault met while reading: the picture
    // stays as it is and playback is over.
    if (Error()) break;
    float start = Time::realtimeSinceStartup();
    StartReader();
    if (Time::isVirtualClock()) WaitForReader();  // the read takes no frames: runs repeat
    while (workerBusy_) co_await fp::NextFrame{};
    WaitForReader();
    if (Error()) break;
    RenderCurrentFrame();
    // Reading time counts against the frame's delay; the rest is waited in game time.
    float owed = Delay() - (Time::realtimeSinceStartup() - start);
    // With a delay of 0.10 and 0.03 already spent, 0.07 is waited; a read slower than the delay
    // waits for nothing.
    if (owed > 0) co_await WaitForSeconds{owed};
    // Rewinding does not clear the done flag, so turning Loop off during a later pass ends
    // playback after the frame being shown.
    if (IsDone() && !Loop) break;
  }
  OnEnd.Raise();
}

void GifDecoder::Rewind() {
  // Moves only the stream: the canvas, the frame count and the done flag keep their values.
  std::lock_guard lock(safe_);
  reader_.Rewind();
}

void GifDecoder::Dispose() {
  WaitForReader();
  ReleaseTexture();
}

bool GifDecoder::Error() const {
  // Like the other locking accessors, this blocks while a frame is being decoded.
  std::lock_guard lock(safe_);
  return reader_.Error();
}

int GifDecoder::status() const {
  std::lock_guard lock(safe_);
  return reader_.status();
}

std::string GifDecoder::error() const {
  std::lock_guard lock(safe_);
  return reader_.error();
}

Color32 GifDecoder::FromArgb(uint32_t argb) {
  // Each cast keeps the low byte: 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
          static_cast<uint8_t>(argb >> 24)};
}

int GifDecoder::Width() const {
  std::lock_guard lock(safe_);
  return reader_.Width();
}
int GifDecoder::Height() const {
  std::lock_guard lock(safe_);
  return reader_.Height();
}
int GifDecoder::PixelAspect() const {
  std::lock_guard lock(safe_);
  return reader_.PixelAspect();
}
int GifDecoder::LoopCount() const {
  std::lock_guard lock(safe_);
  return reader_.LoopCount();
}
bool GifDecoder::IsDone() const {
  std::lock_guard lock(safe_);
  return reader_.IsDone();
}
int GifDecoder::FrameCountReadUntilNow() const {
  std::lock_guard lock(safe_);
  return reader_.FrameCountReadUntilNow();
}
float GifDecoder::Delay() const {
  std::lock_guard lock(safe_);
  return reader_.Delay();
}

fp::Texture2D* GifDecoder::Texture() const { return texture_.get(); }
fp::Sprite* GifDecoder::Sprite() const { return sprite_.get(); }

}  // namespace fp::game
