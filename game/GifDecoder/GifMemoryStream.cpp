/*
 * Copies bytes out of a memory block, shared or borrowed, and moves one offset that never passes
 * the block's size.
 */
#include "game/GifDecoder/GifMemoryStream.h"

#include <algorithm>
#include <cstring>

namespace fp::game {

GifMemoryStream::GifMemoryStream(std::shared_ptr<const std::vector<uint8_t>> bytes) : owned_(std::move(bytes)) {
  if (owned_) {
    data_ = owned_->data();
    size_ = owned_->size();
  }
}

GifMemoryStream::GifMemoryStream(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

size_t GifMemoryStream::Read(uint8_t* dst, size_t n) {
  // The subtraction cannot wrap; with 10 bytes and the offset at 8, asking for 4 copies 2.
  size_t take = std::min(n, size_ - pos_);
  if (take) std::memcpy(dst, data_ + pos_, take);
  pos_ += take;
  return take;
}

bool GifMemoryStream::Seek(uint64_t position) {
  if (position > size_) return false;
  pos_ = static_cast<size_t>(position);
  return true;
}

}  // namespace fp::game
