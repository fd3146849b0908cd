#pragma once
// The bytes a GIF decoder reads: sequential reads, a position, and a seek back to
// the first frame when an animation loops. A short read means the end of the data
// or a read error; the decoder treats both as a fault in the file.

#include <cstddef>
#include <cstdint>

namespace fp::game {

class GifStream {
public:
  virtual ~GifStream() = default;
  // Copies up to `n` bytes into `dst`; returns how many were copied.
  virtual size_t Read(uint8_t* dst, size_t n) = 0;
  // Reads one byte into `out`; false at the end of the data or on a read error.
  virtual bool ReadByte(uint8_t& out) { return Read(&out, 1) == 1; }
  virtual uint64_t Position() const = 0;
  // False when the position cannot be reached.
  virtual bool Seek(uint64_t position) = 0;
  virtual void Close() {}
};

}  // namespace fp::game
