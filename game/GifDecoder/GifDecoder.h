#pragma once
// One animation: a GIF stream read frame by frame onto a persistent canvas and
// shown through a texture (and a sprite over the whole texture) that UI widgets use.
//
//   auto d = std::make_unique<GifDecoder>();
//   if (d->Read(std::make_shared<GifMemoryStream>(bytes), "Intro.gif") == GifDecoder::STATUS_OK)
//     owner->StartCoroutine(d->Play());
//
// Play() reads each frame on a short-lived background thread while the game runs,
// copies the canvas into the texture on the main thread when the thread is done,
// and keeps each frame up for its delay counted from when its reading began, in
// game time. At the end of the file it starts over from the first frame, drawn over
// the last one; with Loop false it raises OnEnd there instead. A fault in the data
// (or a header that could not be read) also ends playback with OnEnd; the picture
// keeps what it showed. Disposal 3 leaves the picture as it is and playback goes on.
//
// ReadNextFrame, Rewind and the state accessors exclude each other with one lock
// per decoder. OnLoop is raised on the thread that read the trailer; OnEnd on the
// main thread. The texture's image is the canvas as it is, top row first, so the
// picture shows upright.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GifDecoder/GifEvent.h"
#include "game/GifDecoder/GifFrameReader.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace fp {
class Sprite;
class Texture2D;
}  // namespace fp

namespace fp::game {

class GifDecoder {
public:
  static constexpr int STATUS_OK = GifFrameReader::STATUS_OK;
  static constexpr int STATUS_FORMAT_ERROR = GifFrameReader::STATUS_FORMAT_ERROR;
  static constexpr int STATUS_OPEN_ERROR = GifFrameReader::STATUS_OPEN_ERROR;
  static constexpr int MaxStackSize = GifFrameReader::MaxStackSize;

  GifDecoder();
  // Waits for a frame being read, then releases the texture and the sprite.
  ~GifDecoder();
  GifDecoder(const GifDecoder&) = delete;
  GifDecoder& operator=(const GifDecoder&) = delete;

  // Resets and reads the header; on success creates the texture, the sprite and
  // the canvas (all transparent black). No frame is read yet. A null stream gives
  // STATUS_OPEN_ERROR; a fault is logged with `name` and the stream is closed.
  int Read(std::shared_ptr<GifStream> stream, std::string name = "GIF data");
  // The file at `name` with surrounding white space trimmed (letter case is kept:
  // file names are case-sensitive here); STATUS_OPEN_ERROR when it cannot be opened.
  int Read(const std::string& name);

  // Reads up to and including the next image on the calling thread. At the end of
  // the file the stream goes back to the first frame and OnLoop is raised.
  void ReadNextFrame();
  // Copies the canvas into the texture (nothing when there is no texture).
  void RenderCurrentFrame();
  void RenderNextFrame();
  // Reads one frame on a background thread, waits for it frame by frame, renders.
  fp::Routine NextFrame();
  // The playback routine; run it on a component.
  fp::Routine Play();
  void Rewind();
  // Waits for a frame being read on a background thread (a no-op when none is).
  void WaitForReader();
  // A frame is being read on a background thread.
  bool reading() const { return workerBusy_; }
  // Waits for the reader, then destroys the texture and the sprite.
  void Dispose();

  bool Error() const;
  int status() const;
  // The last fault or refusal, naming the data; empty when none.
  std::string error() const;
  // red = bits 16-23, green = 8-15, blue = 0-7, alpha = 24-31.
  static Color32 FromArgb(uint32_t argb);

  int Width() const;
  int Height() const;
  int PixelAspect() const;
  int LoopCount() const;
  bool IsDone() const;
  int FrameCountReadUntilNow() const;
  float Delay() const;
  fp::Texture2D* Texture() const;
  fp::Sprite* Sprite() const;
  // The decoding state for inspection (tests, tools). Not while a reader runs.
  const GifFrameReader& reader() const { return reader_; }

  // Keep playing after the end of the file.
  std::atomic<bool> Loop{true};
  GifEvent OnEnd;
  GifEvent OnLoop;

private:
  void StartReader();
  void ReleaseTexture();

  mutable std::mutex safe_;
  GifFrameReader reader_;
  fp::Ref<fp::Texture2D> texture_;
  fp::Ref<fp::Sprite> sprite_;
  std::thread worker_;
  std::atomic<bool> workerBusy_{false};
  bool reportedFault_ = false;
  bool reportedUnsupported_ = false;
};

}  // namespace fp::game
