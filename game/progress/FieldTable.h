#pragma once
// The fields of a type, declared once, for the XML and JSON helpers (C++ has no
// reflection). A type lists its own fields, public or not, and takes over its
// base's table, whose entries then count as inherited:
//
//   struct Settings : Base {
//     static const FieldTable<Settings>& Fields() {
//       static const FieldTable<Settings> table = FieldTable<Settings>("Settings")
//           .Inherit(Base::Fields())
//           .Field("volume", &Settings::volume)
//           .Field("m_Secret", &Settings::m_Secret, FieldAccess::Private);
//       return table;
//     }
//   };
//
// XML holds the public fields, own and inherited. The JSON helper takes only the
// fields declared in the type itself. Copying a loaded object into another
// takes the fields declared in the type and the public and protected ones it
// inherits.

#include "game/progress/NumberText.h"
#include "game/progress/XmlCodec.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fp::game {

enum class FieldAccess { Public, Protected, Private };
// The kinds the JSON helper reads and writes; Other is left alone by it.
enum class FieldKind { Bool, Int16, Int32, Float, Other };

template <class T>
struct FieldEntry {
  std::string name;
  FieldAccess access = FieldAccess::Public;
  bool declaredHere = true;
  FieldKind kind = FieldKind::Other;
  // Appends <name>value</name> to `parent`.
  std::function<void(const T&, pugi::xml_node parent)> writeXml;
  // Reads the field from its element; throws XmlFormatError.
  std::function<void(T&, const pugi::xml_node& element)> readXml;
  // Shallow: assigns. Deep: see DeepCopy below.
  std::function<void(T& target, const T& source, bool deep)> copy;
  // Only for the JSON kinds: the text form, and parsing it back (false, with
  // the field unchanged, when the text is not of the field's kind or range).
  std::function<std::string(const T&)> toText;
  std::function<bool(T&, std::string_view)> fromText;
};

// Deep copy of one field value: numbers, booleans, characters, enums and texts
// by value; a list gets the source's elements appended (it is not cleared
// first); a type that merges (SerializableDictionary) merges; a type with a
// field table is copied into field by field, by the same rules.
template <class M>
void DeepCopy(M& target, const M& source);

template <class T>
class FieldTable {
public:
  explicit FieldTable(std::string typeName) : typeName_(std::move(typeName)) {}

  template <class M>
  FieldTable& Field(std::string name, M T::*member, FieldAccess access = FieldAccess::Public) {
    static_assert(XmlCodec<M>::supported, "no XML form for this field type");
    FieldEntry<T> e;
    e.name = std::move(name);
    e.access = access;
    e.declaredHere = true;
    e.kind = KindOf<M>();
    e.writeXml = [member, element = e.name](const T& obj, pugi::xml_node parent) {
      XmlCodec<M>::Write(parent.append_child(element.c_str()), obj.*member);
    };
    e.readXml = [member](T& obj, const pugi::xml_node& element) { XmlCodec<M>::Read(element, obj.*member); };
    e.copy = [member](T& target, const T& source, bool deep) {
      if (deep)
        DeepCopy(target.*member, source.*member);
      else
        target.*member = source.*member;
    };
    if constexpr (KindOf<M>() != FieldKind::Other) {
      e.toText = [member](const T& obj) -> std::string {
        if constexpr (std::is_same_v<M, bool>) return NumberText::FormatBool(obj.*member);
        else if constexpr (std::is_same_v<M, float>) return NumberText::FormatSingle(obj.*member);
        else return NumberText::FormatInt32(obj.*member);
      };
      e.fromText = [member](T& obj, std::string_view text) {
        M v{};
        bool ok = false;
        if constexpr (std::is_same_v<M, bool>) ok = NumberText::TryParseBool(text, v);
        else if constexpr (std::is_same_v<M, float>) ok = NumberText::TryParseSingle(text, v);
        else if constexpr (std::is_same_v<M, int16_t>) ok = NumberText::TryParseInt16(text, v);
        else ok = NumberText::TryParseInt32(text, v);
        if (ok) obj.*member = v;
        return ok;
      };
    }
    entries_.push_back(std::move(e));
    return *this;
  }

  // Takes over the base's fields (its own and what it inherited) as inherited.
  template <class B>
  FieldTable& Inherit(const FieldTable<B>& base) {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit takes a base class's table");
    for (const FieldEntry<B>& b : base.entries()) {
      FieldEntry<T> e;
      e.name = b.name;
      e.access = b.access;
      e.declaredHere = false;
      e.kind = b.kind;
      e.writeXml = [f = b.writeXml](const T& obj, pugi::xml_node parent) { f(static_cast<const B&>(obj), parent); };
      e.readXml = [f = b.readXml](T& obj, const pugi::xml_node& element) { f(static_cast<B&>(obj), element); };
      e.copy = [f = b.copy](T& target, const T& source, bool deep) {
        f(static_cast<B&>(target), static_cast<const B&>(source), deep);
      };
      if (b.toText) e.toText = [f = b.toText](const T& obj) { return f(static_cast<const B&>(obj)); };
      if (b.fromText)
        e.fromText = [f = b.fromText](T& obj, std::string_view text) { return f(static_cast<B&>(obj), text); };
      entries_.push_back(std::move(e));
    }
    return *this;
  }

  const std::string& typeName() const { return typeName_; }
  const std::vector<FieldEntry<T>>& entries() const { return entries_; }

  // The public fields, one child element each.
  void WriteXml(const T& obj, pugi::xml_node element) const {
    for (const FieldEntry<T>& e : entries_)
      if (e.access == FieldAccess::Public) e.writeXml(obj, element);
  }
  // Fields without an element keep their value; unknown elements are ignored.
  void ReadXml(T& obj, const pugi::xml_node& element) const {
    for (const FieldEntry<T>& e : entries_)
      if (e.access == FieldAccess::Public)
        if (pugi::xml_node child = element.child(e.name.c_str())) e.readXml(obj, child);
  }

  // The fields declared in T and the public and protected ones it inherits.
  void CopyFields(T& target, const T& source, bool deep) const {
    for (const FieldEntry<T>& e : entries_)
      if (e.declaredHere || e.access != FieldAccess::Private) e.copy(target, source, deep);
  }

private:
  template <class M>
  static constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int16_t>) return FieldKind::Int16;
    else if constexpr (std::is_same_v<M, int32_t>) return FieldKind::Int32;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else return FieldKind::Other;
  }

  std::string typeName_;
  std::vector<FieldEntry<T>> entries_;
};

template <class M>
concept MergesOnDeepCopy = requires(M& t, const M& c) { t.MergeFrom(c); };

namespace detail {
template <class M>
inline constexpr bool kIsList = false;
template <class X, class A>
inline constexpr bool kIsList<std::vector<X, A>> = true;
}  // namespace detail

template <class M>
void DeepCopy(M& target, const M& source) {
  if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>) {
    target = source;
  } else if constexpr (detail::kIsList<M>) {
    target.insert(target.end(), source.begin(), source.end());
  } else if constexpr (MergesOnDeepCopy<M>) {
    target.MergeFrom(source);
  } else if constexpr (HasFieldTable<M>) {
    M::Fields().CopyFields(target, source, true);
  } else {
    target = source;
  }
}

}  // namespace fp::game
