#pragma once
// A GIF file held in memory with the decoder that plays it. The decoder is made on
// first use; playback runs as a routine on a component that the caller names.
//
//   GifTexture intro(std::move(bytes), "Intro.gif");
//   intro.Decoder()->Loop = false;
//   intro.Decoder()->OnEnd.Add([this] { LoadNextScene(); });
//   intro.Play(this);
//   image->SetTexture(intro.Texture());

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GifDecoder/GifDecoder.h"

#include <memory>
#include <string>
#include <vector>

namespace fp {
class Behaviour;
}

namespace fp::game {

class GifTexture {
public:
  GifTexture() = default;
  explicit GifTexture(std::vector<uint8_t> bytes, std::string name = "GIF data");
  // Stops playback and releases the decoder's texture.
  ~GifTexture();
  GifTexture(const GifTexture&) = delete;
  GifTexture& operator=(const GifTexture&) = delete;

  void SetBytes(std::vector<uint8_t> bytes, std::string name = "GIF data");
  const std::vector<uint8_t>* Bytes() const { return bytes_.get(); }

  // Made and read from the bytes on first use; null while there are no bytes.
  GifDecoder* Decoder();
  fp::Texture2D* Texture();
  fp::Sprite* Sprite();
  operator fp::Texture2D*() { return Texture(); }
  operator fp::Sprite*() { return Sprite(); }

  // Starts the decoder's playback on `owner` unless it is already playing.
  void Play(fp::Behaviour* owner);
  // Stops playback started on `owner`, after the frame being read is finished.
  void Stop(fp::Behaviour* owner);
  bool isPlaying() const { return playing_ && *playing_; }
  void Rewind();
  // Stops playback, then the decoder's Dispose.
  void Dispose();

private:
  static fp::Routine Playback(std::shared_ptr<GifDecoder> decoder, std::shared_ptr<bool> playing);

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  std::string name_ = "GIF data";
  // Shared with the playback routine, which may outlive this wrapper by a frame.
  std::shared_ptr<GifDecoder> decoder_;
  fp::Coroutine routine_;
  fp::Ref<fp::Behaviour> owner_;
  std::shared_ptr<bool> playing_;
};

}  // namespace fp::game
