/*
 * Keeps a tree of values, arrays and objects and converts it to and from a compact tagged binary
 * form. Each value is held as text; Write picks a number or boolean tag only when that text can be
 * rebuilt exactly, and Reader formats the stored number back into text through NumberText. Both
 * sides recurse node by node and must agree on tags, byte order and the length encoding. Reader
 * checks each length and count against the remaining bytes before using it, and the first failure
 * ends the whole load.
 */
#include "game/progress/JSONNode.h"

#include "game/progress/NumberText.h"

#include "engine/io/Utf8.h"

#include <fmt/format.h>

#include <bit>
#include <limits>

namespace fp::game {

namespace {

template <class U>
void PutLittle(std::vector<uint8_t>& out, U value) {
  // Lowest byte first whatever the machine's own order: the 32-bit value 0x01020304 is written as
  // 04 03 02 01.
  for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, std::string_view text) {
  uint32_t n = static_cast<uint32_t>(text.size());
  // The length goes out seven bits at a time, lowest first, with the high bit marking that more
  // follow: 300 is written as AC 02, while lengths up to 127 take one byte.
  while (n >= 0x80) {
    out.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), text.begin(), text.end());
}

void PutCount(std::vector<uint8_t>& out, size_t count) { PutLittle(out, static_cast<uint32_t>(count)); }

}  // namespace

// ---- Tree ----------------------------------------------------------------------

JSONNode JSONNode::MakeValue(std::string text) {
  JSONNode n;
  n.value_ = std::move(text);
  return n;
}

JSONNode JSONNode::MakeArray() {
  JSONNode n;
  n.kind_ = Kind::Array;
  return n;
}

JSONNode JSONNode::MakeObject() {
  JSONNode n;
  n.kind_ = Kind::Object;
  return n;
}

void JSONNode::Set(const std::string& name, JSONNode node) {
  if (kind_ != Kind::Object) return;
  // An existing name keeps its position and only its node is replaced. Otherwise names_ and
  // children_ grow together, and index_ holds the shared position, so the three must change as
  // one.
  if (const auto it = index_.find(name); it != index_.end()) {
    children_[it->second] = std::move(node);
    return;
  }
  index_.emplace(name, children_.size());
  names_.push_back(name);
  children_.push_back(std::move(node));
}

const JSONNode* JSONNode::Find(std::string_view name) const {
  if (kind_ != Kind::Object) return nullptr;
  const auto it = index_.find(std::string(name));
  // The pointer leads into children_, so it should not be kept across a later Set.
  return it == index_.end() ? nullptr : &children_[it->second];
}

void JSONNode::Add(JSONNode node) {
  if (kind_ == Kind::Array) children_.push_back(std::move(node));
}

// ---- Writing -------------------------------------------------------------------

JSONNode::Tag JSONNode::ValueTag(std::string_view text) {
  // A number or boolean tag is used only if formatting the parsed value gives the very same text.
  // So "007" stays text, since reading it back from an integer would lose the zeros.
  if (int32_t i = 0; NumberText::TryParseInt32(text, i) && NumberText::FormatInt32(i) == text) return Tag::IntValue;
  // Tried before double, so a text that survives the trip through a float takes four bytes instead
  // of eight.
  if (float f = 0; NumberText::TryParseSingle(text, f) && NumberText::FormatSingle(f) == text) return Tag::FloatValue;
  if (double d = 0; NumberText::TryParseDouble(text, d) && NumberText::FormatDouble(d) == text) return Tag::DoubleValue;
  if (bool b = false; NumberText::TryParseBool(text, b) && NumberText::FormatBool(b) == text) return Tag::BoolValue;
  return Tag::Value;
}

std::vector<uint8_t> JSONNode::SaveToBinary() const {
  std::vector<uint8_t> out;
  Write(out);
  return out;
}

void JSONNode::Write(std::vector<uint8_t>& out) const {
  switch (kind_) {
    case Kind::Array:
      out.push_back(static_cast<uint8_t>(Tag::Array));
      PutCount(out, children_.size());
      for (const JSONNode& c : children_) c.Write(out);
      return;
    case Kind::Object:
      out.push_back(static_cast<uint8_t>(Tag::Class));
      PutCount(out, children_.size());
      for (size_t i = 0; i < children_.size(); ++i) {
        PutText(out, names_[i]);
        children_[i].Write(out);
      }
      return;
    case Kind::Value: break;
  }
  const Tag tag = ValueTag(value_);
  out.push_back(static_cast<uint8_t>(tag));
  switch (tag) {
    case Tag::IntValue: {
      int32_t v = 0;
      // The parse result needs no test here or in the cases below: ValueTag chose the tag because
      // this same parse succeeded.
      NumberText::TryParseInt32(value_, v);
      PutLittle(out, static_cast<uint32_t>(v));
      return;
    }
    case Tag::FloatValue: {
      float v = 0;
      NumberText::TryParseSingle(value_, v);
      PutLittle(out, std::bit_cast<uint32_t>(v));
      return;
    }
    case Tag::DoubleValue: {
      double v = 0;
      NumberText::TryParseDouble(value_, v);
      PutLittle(out, std::bit_cast<uint64_t>(v));
      return;
    }
    case Tag::BoolValue: {
      bool v = false;
      NumberText::TryParseBool(value_, v);
      out.push_back(v ? 1 : 0);
      return;
    }
    default: PutText(out, value_); return;
  }
}

// ---- Reading -------------------------------------------------------------------

class JSONNode::Reader {
public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Reads one node and, through itself, its children; the root is at depth 0. The depth limit
  // bounds the recursion, so damaged data cannot exhaust the stack. On failure out may be partly
  // filled and must be dropped.
  bool Node(JSONNode& out, int depth) {
    if (depth > kMaxDepth) return Fail(fmt::format("nesting deeper than {} levels", kMaxDepth));
    const size_t at = pos_;
    uint8_t tag = 0;
    if (!Byte(tag, "a tag")) return false;
    // These literals must match the Tag values that Write casts to bytes.
    switch (tag) {
      case 1:
      case 2: {
        const bool object = tag == 2;
        out = object ? MakeObject() : MakeArray();
        uint32_t count = 0;
        if (!Little(count, "a count")) return false;
        if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
          return Fail(fmt::format("negative count at offset {}", at + 1));
        // Every node takes at least two bytes: a count larger than what is left
        // is damage, and must not reserve memory for it.
        if (count > Left()) return Fail(fmt::format("count {} at offset {} exceeds the data", count, at + 1));
        for (uint32_t i = 0; i < count; ++i) {
          std::string name;
          if (object && !Text(name)) return false;
          JSONNode child;
          if (!Node(child, depth + 1)) return false;
          // If a name occurs twice, Set replaces the earlier node, so the last one wins and the
          // object ends up with fewer children than count.
          if (object)
            out.Set(name, std::move(child));
          else
            out.Add(std::move(child));
        }
        return true;
      }
      case 3: {
        std::string text;
        if (!Text(text)) return false;
        out = MakeValue(std::move(text));
        return true;
      }
      case 4: {
        uint32_t v = 0;
        if (!Little(v, "an integer")) return false;
        // The cast restores the sign: the bytes FF FF FF FF are read as 4294967295 and become
        // "-1".
        out = MakeValue(NumberText::FormatInt32(static_cast<int32_t>(v)));
        return true;
      }
      case 5: {
        uint64_t v = 0;
        if (!Little(v, "a double")) return false;
        out = MakeValue(NumberText::FormatDouble(std::bit_cast<double>(v)));
        return true;
      }
      case 6: {
        uint8_t v = 0;
        if (!Byte(v, "a boolean")) return false;
        if (v > 1) return Fail(fmt::format("boolean byte {} at offset {} is neither 0 nor 1", v, at + 1));
        out = MakeValue(NumberText::FormatBool(v == 1));
        return true;
      }
      case 7: {
        uint32_t v = 0;
        if (!Little(v, "a float")) return false;
        out = MakeValue(NumberText::FormatSingle(std::bit_cast<float>(v)));
        return true;
      }
      default: return Fail(fmt::format("Error deserializing JSON. Unknown tag: {}", tag));
    }
  }

  size_t Left() const { return bytes_.size() - pos_; }
  size_t pos() const { return pos_; }
  const std::string& error() const { return error_; }

  bool Fail(std::string error) {
    // Keeps the first message, which names the actual cause, even if Fail is called again.
    if (error_.empty()) error_ = std::move(error);
    return false;
  }

private:
  // Nothing is consumed on failure, so pos_ still names the offset where the data ran out.
  bool Byte(uint8_t& out, const char* what) {
    if (Left() < 1) return Fail(fmt::format("the data ends at offset {} where {} was expected", pos_, what));
    out = bytes_[pos_++];
    return true;
  }

  template <class U>
  bool Little(U& out, const char* what) {
    if (Left() < sizeof(U)) return Fail(fmt::format("the data ends at offset {} where {} was expected", pos_, what));
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(bytes_[pos_ + i]) << (8 * i);
    pos_ += sizeof(U);
    out = v;
    return true;
  }

  bool Text(std::string& out) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b, "a text length")) return false;
      // The fifth byte supplies bits 28 and up, of which only four fit into 32. The mask also
      // covers the continuation bit, so there is no sixth byte and the loop ends.
      if (shift == 28 && (b & 0xF0) != 0)
        return Fail(fmt::format("the text length at offset {} does not fit 31 bits", at));
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // A fifth byte of 08 passes the mask yet sets bit 31, giving 2147483648, one more than is
    // allowed.
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
      return Fail(fmt::format("the text length at offset {} does not fit 31 bits", at));
    if (length > Left()) return Fail(fmt::format("a text of {} bytes at offset {} exceeds the data", length, at));
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (std::optional<size_t> bad = Utf8::FirstInvalidByte(text))
      return Fail(fmt::format("the text at offset {} is not valid UTF-8", pos_ + *bad));
    out.assign(text);
    pos_ += length;
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  std::string error_;
};

Expected<JSONNode> JSONNode::LoadFromBinary(std::span<const uint8_t> bytes) {
  Reader reader(bytes);
  JSONNode root;
  if (!reader.Node(root, 0)) return Expected<JSONNode>::Failure(reader.error());
  // Bytes left over mean the data is not just one tree, so even a well-formed root is refused.
  if (reader.Left() != 0)
    return Expected<JSONNode>::Failure(
        fmt::format("{} unexpected bytes after the root node at offset {}", reader.Left(), reader.pos()));
  return root;
}

}  // namespace fp::game
