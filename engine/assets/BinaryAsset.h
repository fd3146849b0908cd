#pragma once
// A file's raw bytes, read whole at load (an animation the game decodes itself):
//   {"type": "BinaryAsset", "fields": {"file": "Art/Intro.gif"}}
// `file` is content-relative and may not climb out of the content folder. A
// missing or unreadable file is logged naming both files, and the asset loads
// with no bytes (loaded() false).

#include "engine/assets/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fp {

template <class T>
class TypeBuilder;

class BinaryAsset : public Asset {
  FP_OBJECT(BinaryAsset, Asset)
public:
  static void Reflect(TypeBuilder<BinaryAsset>& t);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  bool loaded() const { return loaded_; }
  // For assets made in code.
  void SetBytes(std::vector<uint8_t> bytes) {
    bytes_ = std::move(bytes);
    loaded_ = true;
  }

  std::string file;  // content-relative path of the data file

protected:
  void OnLoaded() override;

private:
  std::vector<uint8_t> bytes_;
  bool loaded_ = false;
};

}  // namespace fp
