#pragma once
// Objects saved as encrypted XML under "SAFE/" in the saves folder. The type's
// public fields (its field table, see FieldTable.h) make up the document:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Settings>
//     <volume>0.5</volume>
//     <names><string>a</string><string>b</string></names>
//   </Settings>
//
// The file holds the UTF-8 byte-order mark and that text, encrypted as
// FileHelper does, at "SAFE/<path>" with the extension ".enc". Loading reads it,
// else the unencrypted file at <path> itself. Saves are crash-safe with a
// backup; a damaged file is logged ("Error decrypting <path>" and the fault),
// moved aside, and its backup used when that decodes.
//
// Field types are fixed at compile time, so there are no extra types to name.

#include "game/progress/FieldTable.h"

#include "engine/io/Status.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace fp::game {

class XMLHelper {
public:
  template <class T>
  static Status SaveToPath(const T& obj, const std::string& path) {
    return SaveText(SecurePath(path), ToXml(obj));
  }

  // Null when there is no file, or when the one there cannot be used (logged).
  template <class T>
  static std::optional<T> LoadFromPath(const std::string& path) {
    std::optional<T> result;
    LoadText(path, [&](std::string_view xml) -> std::string {
      try {
        result = FromXml<T>(xml);
        return {};
      } catch (const XmlFormatError& e) {
        return e.what();
      }
    });
    return result;
  }

  // Copies the loaded object's fields (see FieldTable::CopyFields) into `obj`;
  // `obj` is left unchanged when nothing was loaded.
  template <class T>
  static T& LoadFromPathIntoThisObject(T& obj, const std::string& path, bool deepCopy) {
    if (std::optional<T> loaded = LoadFromPath<T>(path)) T::Fields().CopyFields(obj, *loaded, deepCopy);
    return obj;
  }

  template <class T>
  static std::string ToXml(const T& obj) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    XmlCodec<T>::Write(doc.append_child(XmlCodec<T>::TypeName().c_str()), obj);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
  }

  // Throws XmlFormatError naming the fault.
  template <class T>
  static T FromXml(std::string_view xml) {
    pugi::xml_document doc;
    ParseDocument(doc, xml);
    const pugi::xml_node root = doc.document_element();
    const std::string type = XmlCodec<T>::TypeName();
    if (type != root.name())
      throw XmlFormatError("the document is a <" + std::string(root.name()) + ">, not a <" + type + ">");
    T obj{};
    XmlCodec<T>::Read(root, obj);
    return obj;
  }

  // The saves folder joined with "SAFE/" + path, extension ".enc"; and the plain
  // file, the saves folder joined with `path`. Empty without a saves folder.
  static std::string SecurePath(const std::string& path);
  static std::string PlainPath(const std::string& path);

private:
  static Status SaveText(const std::string& file, const std::string& xml);
  // Hands the text of the file found to `parse` (empty text: it was used).
  static void LoadText(const std::string& path, const std::function<std::string(std::string_view)>& parse);
  static void ParseDocument(pugi::xml_document& doc, std::string_view xml);
};

}  // namespace fp::game
