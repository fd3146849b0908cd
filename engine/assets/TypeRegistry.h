#pragma once
// What the loaders and Instantiate know about each type: its fields (name and
// kind, with how to read, copy and re-point them) and its public operations that
// authored action lists, UI events and animation events may call.
//
// Register a type with TypeRegistry::Register<T>(); T may declare
//   static void Reflect(fp::TypeBuilder<T>& t);
// in its class (see Reflect.h). Bases are registered first and their fields and
// operations are inherited. Registration is process-wide and idempotent: types are
// facts of the program, not state of a context.

#include "engine/assets/OperationArg.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp {

class LoadContext;
class Object;
class RemapTable;

struct FieldInfo {
  std::string name;
  std::string kind;  // readable: "float", "Ref<Transform>", "list<Vector3>"
  // JSON -> field. False after reporting the fault to the context.
  std::function<bool(Object*, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const Object* from, Object* to)> copy;
  // Re-points references into a copied hierarchy; null for fields without references.
  std::function<void(Object*, const RemapTable&)> remap;
};

struct OperationInfo {
  std::string name;
  std::string argumentKind;  // "" for none, else "bool", "int", "float", "string", "object"
  std::function<void(Object*, const OperationArg&)> invoke;
};

struct TypeDescriptor {
  const TypeInfo* info = nullptr;
  const TypeDescriptor* base = nullptr;
  std::vector<FieldInfo> fields;          // own fields only
  std::vector<OperationInfo> operations;  // own operations only

  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  // Every field, bases first. Built on first use, after registration is complete.
  const std::vector<const FieldInfo*>& AllFields() const;

private:
  mutable std::vector<const FieldInfo*> allFields_;
  mutable bool allFieldsBuilt_ = false;
};

class TypeRegistry {
public:
  static TypeRegistry& Get();

  // Defined in Reflect.h (include it where types are registered).
  template <class T>
  const TypeDescriptor& Register();

  const TypeDescriptor* Find(std::string_view name) const;
  const TypeDescriptor* Find(const TypeInfo& info) const;
  // The descriptor of the most derived registered type of `obj`.
  const TypeDescriptor* Of(const Object* obj) const;
  std::vector<const TypeDescriptor*> All() const;

  // Used by Register<T>; registers a descriptor for `info` under `base`.
  TypeDescriptor* Add(const TypeInfo& info, const TypeDescriptor* base, bool* isNew);

private:
  TypeRegistry();
  TypeDescriptor* AddUnchecked(const TypeInfo& info, const TypeDescriptor* base);
  std::vector<std::unique_ptr<TypeDescriptor>> all_;
  std::unordered_map<std::string, TypeDescriptor*> byName_;
  std::unordered_map<const TypeInfo*, TypeDescriptor*> byInfo_;
};

}  // namespace fp
