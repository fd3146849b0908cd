/*
 * Turns tagged UTF-8 text into runs of code points with one style each. The parser scans the
 * source twice: first it reads tags and pairs them on a stack, then it walks the paired ones with
 * a stack of styles and emits the text between them. Text is decoded only when emitted, so tag
 * positions stay byte offsets into the source. Tags left without a partner are not cut out and
 * come through as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace fp {

// The lead byte gives the number n of continuation bytes, each adding six bits. C3 A9: n is 1, the
// lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = n >= 0 && i + size_t(n) < s.size();  // the whole sequence is there
    for (int k = 1; ok && k <= n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms (C0 80 would decode to 0, below the two-byte minimum 0x80),
    // surrogates and values past U+10FFFF. Testing `ok` first also keeps n = -1 from indexing
    // kMin.
    if (ok && (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);  // one replacement per bad lead byte; resynchronise on the next
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(n) + 1;
  }
  return out;
}

// The value's size picks one to four bytes: U+20AC lies below 0x10000 and becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view t) {
  std::string out;
  for (char32_t c : t) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    else
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
          out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Accepts hex or a listed name, optionally in a pair of double quotes; `out` is written only on
// success. #FF8000 gives (1, 0.502, 0) with alpha 1, since b[3] starts at 255.
bool ParseRichTextColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    std::string_view h = v.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < h.size() / 2; ++i) {
      auto r = std::from_chars(h.data() + 2 * i, h.data() + 2 * i + 2, b[i], 16);
      // from_chars stops quietly at the first non-hex character, so "1G" parses as 1; the end
      // pointer check is what rejects it.
      if (r.ec != std::errc() || r.ptr != h.data() + 2 * i + 2) return false;
    }
    out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
    return true;
  }
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {
      {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},         {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},       {"fuchsia", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"navy", {0, 0, 0.5f, 1}},  {"olive", {0.5f, 0.5f, 0, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"teal", {0, 0.5f, 0.5f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
  };
  // Names match exactly, so "Red" is no colour.
  for (const Named& n : kNames)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

namespace {

enum class TagKind { None, Bold, Italic, Color, Size };

// A tag found in pass 1. `matched` is set on both halves of a pair, and pass 2 ignores tokens
// without it.
struct Token {
  size_t begin = 0, end = 0;  // bytes of the source
  TagKind kind = TagKind::None;
  bool closing = false;
  bool matched = false;
  Color color;
  float size = 0;
};

// A tag at s[i] == '<', or kind None.
Token ReadTag(std::string_view s, size_t i) {
  Token t;
  t.begin = i;
  size_t close = s.find('>', i + 1);
  size_t nextOpen = s.find('<', i + 1);
  // Another '<' before the '>' means this one is plain text: in "a < b <b>" the first is skipped
  // and the scan finds the real tag later.
  if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) return t;
  t.end = close + 1;
  std::string_view body = s.substr(i + 1, close - i - 1);
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) name = body.substr(0, eq), value = body.substr(eq + 1);
  bool hasValue = eq != std::string_view::npos;
  if (t.closing) {
    if (hasValue) return t;
    t.kind = name == "b" ? TagKind::Bold : name == "i" ? TagKind::Italic : name == "color" ? TagKind::Color
           : name == "size" ? TagKind::Size : TagKind::None;
    return t;
  }
  if ((name == "b" || name == "i") && !hasValue) t.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
  else if (name == "color" && hasValue && ParseRichTextColor(value, t.color)) t.kind = TagKind::Color;
  else if (name == "size" && hasValue && !value.empty()) {
    float v = 0;
    auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value must be a number, so "12px" is no tag. Zero is refused because a run's size
    // 0 stands for the text's own size.
    if (r.ec == std::errc() && r.ptr == value.data() + value.size() && v > 0) t.kind = TagKind::Size, t.size = v;
  }
  return t;
}

}  // namespace

// Empty input gives no runs with rich text on, but one empty run with it off.
std::vector<TextRun> ParseRichText(std::string_view s, bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    TextRun r;
    r.text = DecodeUtf8(s);
    runs.push_back(std::move(r));
    return runs;
  }
  // Pass 1: find the tags and pair them.
  std::vector<Token> tags;
  // Holds indices, not pointers, because `tags` may reallocate as it grows.
  std::vector<size_t> open;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '<') continue;
    Token t = ReadTag(s, i);
    if (t.kind == TagKind::None) continue;
    tags.push_back(t);
    size_t idx = tags.size() - 1;
    // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the </b> meets <i> and stays
    // unmatched, then </i> pairs with <i>: the result is a plain "<b>" followed by an italic
    // "x</b>".
    if (!t.closing) open.push_back(idx);
    else if (!open.empty() && tags[open.back()].kind == t.kind) {
      tags[open.back()].matched = true;
      tags[idx].matched = true;
      open.pop_back();
    }
    // Lands on the '>', which the loop's increment then steps over.
    i = t.end - 1;
  }
  // Pass 2: emit the text between matched tags with the style in force.
  struct Style {
    bool bold = false, italic = false, hasColor = false;
    Color color;
    float size = 0;
  };
  std::vector<Style> stack{Style{}};
  size_t pos = 0;
  // Appends to the last run when the style is equal, so an empty pair such as "a<b></b>c" still
  // yields one run. Cuts fall at '<' and '>', which are single bytes, so no valid UTF-8 sequence
  // is split.
  auto emit = [&](size_t from, size_t to) {
    if (to <= from) return;
    const Style& st = stack.back();
    std::u32string text = DecodeUtf8(s.substr(from, to - from));
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.bold == st.bold && last.italic == st.italic && last.hasColor == st.hasColor &&
          (!st.hasColor || last.color == st.color) && last.size == st.size) {
        last.text += text;
        return;
      }
    }
    TextRun r;
    r.text = std::move(text);
    r.bold = st.bold, r.italic = st.italic, r.hasColor = st.hasColor, r.color = st.color, r.size = st.size;
    runs.push_back(std::move(r));
  };
  for (const Token& t : tags) {
    // `pos` does not move here, so the tag's own characters go out with the next emitted text.
    if (!t.matched) continue;
    emit(pos, t.begin);
    pos = t.end;
    if (t.closing) {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    // Starts from the enclosing style, so nested tags add up; popping at the closing tag brings
    // back the outer value, such as size 10 after an inner size 20.
    Style st = stack.back();
    if (t.kind == TagKind::Bold) st.bold = true;
    if (t.kind == TagKind::Italic) st.italic = true;
    if (t.kind == TagKind::Color) st.hasColor = true, st.color = t.color;
    if (t.kind == TagKind::Size) st.size = t.size;
    stack.push_back(st);
  }
  emit(pos, s.size());
  return runs;
}

}  // namespace fp
