#pragma once
// A JSON tree whose values are texts (a number or a boolean is kept in its text
// form, converted when read), with the compact binary form the JSON helper
// stores. Binary form, little-endian; a text is its UTF-8 byte count in 7-bit
// groups (lowest first, high bit set on all but the last byte) and the bytes:
//
//   tag 1 array    int32 count, then that many nodes
//   tag 2 object   int32 count, then per member: name text, node
//   tag 3 text     text
//   tag 4 integer  int32
//   tag 5 double   IEEE 64-bit
//   tag 6 boolean  one byte, 0 or 1
//   tag 7 float    IEEE 32-bit
//
// A value is written with the first of tags 4, 7, 5, 6 whose conversion of its
// text gives back exactly that text, else as a text: "2" is an integer, "0.5" a
// float, "True" a boolean, "02" or "true" a text.

#include "engine/io/Expected.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp::game {

class JSONNode {
public:
  enum class Kind : uint8_t { Value, Array, Object };
  enum class Tag : uint8_t { Array = 1, Class = 2, Value = 3, IntValue = 4, DoubleValue = 5, BoolValue = 6, FloatValue = 7 };

  // Deeper trees are refused when read, so a hostile file cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

  JSONNode() = default;  // an empty text value
  static JSONNode MakeValue(std::string text);
  static JSONNode MakeArray();
  static JSONNode MakeObject();

  Kind kind() const { return kind_; }
  // The text of a value; empty for arrays and objects.
  const std::string& value() const { return value_; }

  // Objects: members in insertion order; setting a name again replaces its node
  // in place.
  void Set(const std::string& name, JSONNode node);
  // Null when absent (or when this is not an object).
  const JSONNode* Find(std::string_view name) const;
  // Arrays.
  void Add(JSONNode node);

  size_t size() const { return children_.size(); }
  const JSONNode& child(size_t i) const { return children_[i]; }
  // The member names of an object, matching child(i); empty for arrays.
  const std::vector<std::string>& names() const { return names_; }

  std::vector<uint8_t> SaveToBinary() const;
  // The whole input must be one node. Failures say what and where (offset);
  // an unknown tag gives "Error deserializing JSON. Unknown tag: <tag>".
  static Expected<JSONNode> LoadFromBinary(std::span<const uint8_t> bytes);

  // The tag a value of this text is written with.
  static Tag ValueTag(std::string_view text);

private:
  class Reader;
  void Write(std::vector<uint8_t>& out) const;

  Kind kind_ = Kind::Value;
  std::string value_;
  std::vector<std::string> names_;
  std::vector<JSONNode> children_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace fp::game
