#pragma once
// A GIF read from a file through the C library's buffered stream.

#include "game/GifDecoder/GifStream.h"

#include <cstdio>
#include <string>

namespace fp::game {

class GifFileStream final : public GifStream {
public:
  // Opens `path` for reading; isOpen() tells whether that worked.
  explicit GifFileStream(const std::string& path);
  ~GifFileStream() override;
  GifFileStream(const GifFileStream&) = delete;
  GifFileStream& operator=(const GifFileStream&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  size_t Read(uint8_t* dst, size_t n) override;
  bool ReadByte(uint8_t& out) override;
  uint64_t Position() const override;
  bool Seek(uint64_t position) override;
  void Close() override;

private:
  std::FILE* file_ = nullptr;
};

}  // namespace fp::game
