/*
 * Joins a GIF's bytes, one lazily made decoder and one playback routine. Accessors go through
 * Decoder(), which makes the decoder once and keeps it. Play starts the routine on a component,
 * and a flag shared with that routine tells whether it still runs.
 */
#include "game/GifDecoder/GifTexture.h"

#include "engine/core/Behaviour.h"
#include "game/GifDecoder/GifMemoryStream.h"

namespace fp::game {

GifTexture::GifTexture(std::vector<uint8_t> bytes, std::string name) { SetBytes(std::move(bytes), std::move(name)); }

GifTexture::~GifTexture() { Dispose(); }

void GifTexture::SetBytes(std::vector<uint8_t> bytes, std::string name) {
  bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  name_ = std::move(name);
}

GifDecoder* GifTexture::Decoder() {
  if (!decoder_ && bytes_) {
    decoder_ = std::make_shared<GifDecoder>();
    decoder_->Read(std::make_shared<GifMemoryStream>(bytes_), name_);
  }
  return decoder_.get();
}

fp::Texture2D* GifTexture::Texture() {
  GifDecoder* d = Decoder();
  return d ? d->Texture() : nullptr;
}

fp::Sprite* GifTexture::Sprite() {
  GifDecoder* d = Decoder();
  return d ? d->Sprite() : nullptr;
}

fp::Routine GifTexture::Playback(std::shared_ptr<GifDecoder> decoder, std::shared_ptr<bool> playing) {
  // Cleared however the routine ends: finished, stopped, or its owner destroyed.
  struct Clear {
    std::shared_ptr<bool> flag;
    ~Clear() { *flag = false; }
  } clear{playing};
  co_await decoder->Play();
}

void GifTexture::Play(fp::Behaviour* owner) {
  if (isPlaying() || !owner) return;
  GifDecoder* d = Decoder();
  if (!d) return;
  // Each start gets its own flag, so an earlier routine that is destroyed late clears its own flag
  // and not this one.
  playing_ = std::make_shared<bool>(true);
  routine_ = owner->StartCoroutine(Playback(decoder_, playing_));
  if (!routine_) {
    *playing_ = false;
    return;
  }
  owner_ = owner;
}

void GifTexture::Stop(fp::Behaviour* owner) {
  if (!isPlaying()) return;
  // The routine is stopped on the component that started it, even if the argument is null or
  // another one.
  if (owner && owner_.get() == owner) {
    owner->StopCoroutine(routine_);
  } else if (fp::Behaviour* o = owner_.get()) {
    o->StopCoroutine(routine_);
  }
  *playing_ = false;
  routine_ = {};
  owner_.Reset();
  // Comes last, once the routine can no longer ask for another frame.
  if (decoder_) decoder_->WaitForReader();
}

void GifTexture::Rewind() {
  if (GifDecoder* d = Decoder()) d->Rewind();
}

void GifTexture::Dispose() {
  Stop(owner_.get());
  if (decoder_) decoder_->Dispose();
}

}  // namespace fp::game
