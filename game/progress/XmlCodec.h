#pragma once
// How each field type is written as XML and read back, for XMLHelper and
// SerializableDictionary. "XML of type M" is an element named after the type
// holding the value: <int>5</int>, <string>text</string>, <ArrayOfInt>...,
// <Settings> with one child element per public field.
//
// Supported: bool, integers, float, double, std::string, enums (as their
// integer), std::vector of a supported type, types with a field table
// (FieldTable.h), and types that read and write themselves (ReadXml/WriteXml).
// Numbers use '.' and no grouping whatever the locale; floats are written in
// their shortest round-trip form, so a save and a load give back the same value.

#include "game/progress/NumberText.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fp::game {

// What is wrong with an XML document being read; XMLHelper turns it into a log
// entry and a null result.
class XmlFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class T>
class FieldTable;

template <class T>
concept HasFieldTable = requires {
  { T::Fields() } -> std::same_as<const FieldTable<T>&>;
};

template <class T>
concept XmlSelfSerializing = requires(T& t, const T& c, pugi::xml_node n) {
  { T::XmlTypeName() } -> std::convertible_to<std::string>;
  c.WriteXml(n);
  t.ReadXml(n);
};

// Read(element, value) and Write(element, value) work on the contents of an
// element that is already named; TypeName() names the element of "XML of type M".
template <class M, class Enable = void>
struct XmlCodec {
  static constexpr bool supported = false;
};

namespace detail {

inline std::string XmlText(const pugi::xml_node& element) { return element.text().get(); }

[[noreturn]] inline void XmlBadValue(const pugi::xml_node& element, std::string_view kind) {
  throw XmlFormatError("element <" + std::string(element.name()) + ">: \"" + XmlText(element) + "\" is not " +
                       std::string(kind));
}

inline std::string Capitalised(std::string name) {
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

template <class I>
constexpr const char* IntegerTypeName() {
  if constexpr (std::is_signed_v<I>) {
    if constexpr (sizeof(I) == 1) return "byte";
    else if constexpr (sizeof(I) == 2) return "short";
    else if constexpr (sizeof(I) == 4) return "int";
    else return "long";
  } else {
    if constexpr (sizeof(I) == 1) return "unsignedByte";
    else if constexpr (sizeof(I) == 2) return "unsignedShort";
    else if constexpr (sizeof(I) == 4) return "unsignedInt";
    else return "unsignedLong";
  }
}

}  // namespace detail

template <>
struct XmlCodec<bool> {
  static constexpr bool supported = true;
  static std::string TypeName() { return "boolean"; }
  static void Write(pugi::xml_node element, bool v) { element.text().set(v ? "true" : "false"); }
  static void Read(const pugi::xml_node& element, bool& v) {
    const std::string text = detail::XmlText(element);
    const std::string_view t = NumberText::TrimWhiteSpace(text);
    if (t == "true" || t == "1") v = true;
    else if (t == "false" || t == "0") v = false;
    else detail::XmlBadValue(element, "a boolean");
  }
};

template <class I>
struct XmlCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr bool supported = true;
  static std::string TypeName() { return detail::IntegerTypeName<I>(); }
  static void Write(pugi::xml_node element, I v) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    element.text().set(std::string(buffer, r.ptr).c_str());
  }
  static void Read(const pugi::xml_node& element, I& v) {
    const std::string text = detail::XmlText(element);
    std::string_view t = NumberText::TrimWhiteSpace(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    I out{};
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) detail::XmlBadValue(element, "an integer");
    v = out;
  }
};

template <class E>
struct XmlCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Underlying = std::underlying_type_t<E>;
  static constexpr bool supported = true;
  static std::string TypeName() { return XmlCodec<Underlying>::TypeName(); }
  static void Write(pugi::xml_node element, E v) { XmlCodec<Underlying>::Write(element, static_cast<Underlying>(v)); }
  static void Read(const pugi::xml_node& element, E& v) {
    Underlying u{};
    XmlCodec<Underlying>::Read(element, u);
    v = static_cast<E>(u);
  }
};

template <class F>
struct XmlCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static constexpr bool supported = true;
  static std::string TypeName() { return std::is_same_v<F, float> ? "float" : "double"; }
  static void Write(pugi::xml_node element, F v) {
    if (std::isnan(v)) {
      element.text().set("NaN");
    } else if (std::isinf(v)) {
      element.text().set(v > 0 ? "INF" : "-INF");
    } else {
      char buffer[64];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest round trip
      element.text().set(std::string(buffer, r.ptr).c_str());
    }
  }
  static void Read(const pugi::xml_node& element, F& v) {
    const std::string text = detail::XmlText(element);
    const std::string_view t = NumberText::TrimWhiteSpace(text);
    F out{};
    bool ok = true;
    if (t == "INF") out = std::numeric_limits<F>::infinity();
    else if (t == "-INF") out = -std::numeric_limits<F>::infinity();
    else if constexpr (std::is_same_v<F, float>) ok = NumberText::TryParseSingle(t, out);
    else ok = NumberText::TryParseDouble(t, out);
    if (!ok) detail::XmlBadValue(element, "a number");
    v = out;
  }
};

template <>
struct XmlCodec<std::string> {
  static constexpr bool supported = true;
  static std::string TypeName() { return "string"; }
  static void Write(pugi::xml_node element, const std::string& v) {
    if (!v.empty()) element.text().set(v.c_str(), v.size());
  }
  static void Read(const pugi::xml_node& element, std::string& v) { v = detail::XmlText(element); }
};

template <class X>
struct XmlCodec<std::vector<X>, std::enable_if_t<XmlCodec<X>::supported>> {
  static constexpr bool supported = true;
  static std::string TypeName() { return "ArrayOf" + detail::Capitalised(XmlCodec<X>::TypeName()); }
  static void Write(pugi::xml_node element, const std::vector<X>& v) {
    const std::string item = XmlCodec<X>::TypeName();
    for (const X& x : v) XmlCodec<X>::Write(element.append_child(item.c_str()), x);
  }
  static void Read(const pugi::xml_node& element, std::vector<X>& v) {
    const std::string item = XmlCodec<X>::TypeName();
    v.clear();
    for (pugi::xml_node child = element.child(item.c_str()); child; child = child.next_sibling(item.c_str())) {
      X x{};
      XmlCodec<X>::Read(child, x);
      v.push_back(std::move(x));
    }
  }
};

// Types with a field table: one child element per public field, own and inherited.
template <class S>
struct XmlCodec<S, std::enable_if_t<HasFieldTable<S>>> {
  static constexpr bool supported = true;
  static std::string TypeName() { return S::Fields().typeName(); }
  static void Write(pugi::xml_node element, const S& v) { S::Fields().WriteXml(v, element); }
  static void Read(const pugi::xml_node& element, S& v) { S::Fields().ReadXml(v, element); }
};

template <class S>
struct XmlCodec<S, std::enable_if_t<XmlSelfSerializing<S> && !HasFieldTable<S>>> {
  static constexpr bool supported = true;
  static std::string TypeName() { return S::XmlTypeName(); }
  static void Write(pugi::xml_node element, const S& v) { v.WriteXml(element); }
  static void Read(const pugi::xml_node& element, S& v) { v.ReadXml(element); }
};

}  // namespace fp::game
