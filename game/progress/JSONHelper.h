#pragma once
// Objects' own boolean, integer and float fields saved as a JSON object in the
// binary node form (JSONNode.h), unencrypted, at the saves folder joined with
// the given path. Only the fields declared in the type itself count (see
// FieldTable.h), not the inherited ones; 16-bit integers are read but, like
// every other kind, not written.
//
// Saves are crash-safe with a backup; a damaged file is logged with its path,
// moved aside, and its backup used when that decodes.

#include "game/progress/FieldTable.h"
#include "game/progress/JSONNode.h"

#include "engine/io/Status.h"

#include <optional>
#include <string>

namespace fp::game {

class JSONHelper {
public:
  // Logs "Saved <full path>" once written.
  template <class T>
  static Status SaveToPathOnlyPropertiesDeclaredInThisType(const T& obj, const std::string& path) {
    JSONNode root = JSONNode::MakeObject();
    for (const FieldEntry<T>& e : T::Fields().entries())
      if (e.declaredHere && (e.kind == FieldKind::Bool || e.kind == FieldKind::Int32 || e.kind == FieldKind::Float))
        root.Set(e.name, JSONNode::MakeValue(e.toText(obj)));
    return SaveNode(root, path);
  }

  // Members that are absent, empty, or not of the field's kind (logged) leave
  // the field as it was; so does a missing or unusable file.
  template <class T>
  static T& LoadFromPathIntoThisObjectOnlyPropertiesDeclaredInThisType(T& obj, const std::string& path) {
    const std::optional<JSONNode> root = LoadNode(path);
    if (!root) return obj;
    for (const FieldEntry<T>& e : T::Fields().entries()) {
      if (!e.declaredHere || !e.fromText) continue;
      const JSONNode* member = root->Find(e.name);
      if (!member || member->value().empty()) continue;
      if (!e.fromText(obj, member->value())) WarnUnreadable(path, e.name, member->value());
    }
    return obj;
  }

  // The saves folder joined with `path`; empty without a saves folder.
  static std::string FullPath(const std::string& path);

private:
  static Status SaveNode(const JSONNode& root, const std::string& path);
  // The root object; nullopt when missing or unusable (logged, moved aside).
  static std::optional<JSONNode> LoadNode(const std::string& path);
  static void WarnUnreadable(const std::string& path, const std::string& field, const std::string& text);
};

}  // namespace fp::game
