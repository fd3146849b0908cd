#pragma once
// A GIF held in memory. The bytes are shared, so a stream made over a texture's
// file keeps them alive for as long as its decoder needs them.

#include "game/GifDecoder/GifStream.h"

#include <memory>
#include <vector>

namespace fp::game {

class GifMemoryStream final : public GifStream {
public:
  explicit GifMemoryStream(std::shared_ptr<const std::vector<uint8_t>> bytes);
  // Over bytes owned elsewhere that outlive the stream (the benchmarks, the fuzz target).
  GifMemoryStream(const uint8_t* data, size_t size);

  size_t Read(uint8_t* dst, size_t n) override;
  bool ReadByte(uint8_t& out) override {
    if (pos_ >= size_) return false;
    out = data_[pos_++];
    return true;
  }
  uint64_t Position() const override { return pos_; }
  bool Seek(uint64_t position) override;

private:
  std::shared_ptr<const std::vector<uint8_t>> owned_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
};

}  // namespace fp::game
