#pragma once
// A dictionary that reads and writes itself as XML:
//
//   <wrapper>
//     <Item><Key><string>volume</string></Key><Value><float>0.5</float></Value></Item>
//     ...
//   </wrapper>
//
// "Key" and "Value" hold the key and the value as XML of their types (see
// XmlCodec.h). Pairs are written in key order. Reading adds the pairs to what the
// dictionary already holds; a key that is already present is an error, as is
// any other element where an "Item" belongs.

#include "game/progress/XmlCodec.h"

#include <map>
#include <string>
#include <utility>

namespace fp::game {

template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
  static_assert(XmlCodec<TKey>::supported && XmlCodec<TValue>::supported, "no XML form for the key or value type");

public:
  using std::map<TKey, TValue>::map;

  static std::string XmlTypeName() {
    return "SerializableDictionaryOf" + detail::Capitalised(XmlCodec<TKey>::TypeName()) +
           detail::Capitalised(XmlCodec<TValue>::TypeName());
  }

  void WriteXml(pugi::xml_node writer) const {
    const std::string keyType = XmlCodec<TKey>::TypeName(), valueType = XmlCodec<TValue>::TypeName();
    for (const auto& [key, value] : *this) {
      pugi::xml_node item = writer.append_child("Item");
      XmlCodec<TKey>::Write(item.append_child("Key").append_child(keyType.c_str()), key);
      XmlCodec<TValue>::Write(item.append_child("Value").append_child(valueType.c_str()), value);
    }
  }

  // `reader` is the wrapping element; an empty one adds nothing.
  void ReadXml(const pugi::xml_node& reader) {
    const std::string keyType = XmlCodec<TKey>::TypeName(), valueType = XmlCodec<TValue>::TypeName();
    for (pugi::xml_node item = reader.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element) continue;  // comments, white space
      if (std::string_view(item.name()) != "Item") Fail(reader, "<" + std::string(item.name()) + "> where <Item> belongs");
      const pugi::xml_node key = Typed(item, "Key", keyType), value = Typed(item, "Value", valueType);
      TKey k{};
      TValue v{};
      XmlCodec<TKey>::Read(key, k);
      XmlCodec<TValue>::Read(value, v);
      if (!this->emplace(std::move(k), std::move(v)).second) Fail(reader, "a key appears twice");
    }
  }

  // Deep copies merge: the source's pairs are added, replacing equal keys.
  void MergeFrom(const SerializableDictionary& source) {
    for (const auto& [key, value] : source) this->insert_or_assign(key, value);
  }

private:
  [[noreturn]] static void Fail(const pugi::xml_node& reader, const std::string& what) {
    throw XmlFormatError("dictionary <" + std::string(reader.name()) + ">: " + what);
  }

  // <Key><string>...</string></Key>: the inner element.
  static pugi::xml_node Typed(const pugi::xml_node& item, const char* name, const std::string& type) {
    const pugi::xml_node holder = item.child(name);
    if (!holder) Fail(item.parent(), std::string("an <Item> without <") + name + ">");
    const pugi::xml_node inner = holder.child(type.c_str());
    if (!inner) Fail(item.parent(), std::string("<") + name + "> without <" + type + ">");
    return inner;
  }
};

}  // namespace fp::game
