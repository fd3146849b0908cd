/*
 * Adapts a C file handle to the stream interface; once the handle is null, reads give nothing, the
 * position is 0 and seeks fail.
 */
#include "game/GifDecoder/GifFileStream.h"

namespace fp::game {

GifFileStream::GifFileStream(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

GifFileStream::~GifFileStream() { Close(); }

// A count below n means the end of the file or a read error.
size_t GifFileStream::Read(uint8_t* dst, size_t n) { return file_ ? std::fread(dst, 1, n, file_) : 0; }

bool GifFileStream::ReadByte(uint8_t& out) {
  if (!file_) return false;
  int c = std::getc(file_);
  if (c == EOF) return false;
  out = static_cast<uint8_t>(c);
  return true;
}

uint64_t GifFileStream::Position() const {
  if (!file_) return 0;
  long p = std::ftell(file_);
  return p < 0 ? 0 : static_cast<uint64_t>(p);
}

bool GifFileStream::Seek(uint64_t position) {
  return file_ && std::fseek(file_, static_cast<long>(position), SEEK_SET) == 0;
}

void GifFileStream::Close() {
  if (file_) std::fclose(file_);
  // Nulling the handle lets the destructor follow an explicit Close without closing twice.
  file_ = nullptr;
}

}  // namespace fp::game
