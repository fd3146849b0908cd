/*
 * Keeps one descriptor per registered type and finds it by name, by TypeInfo or by object.
 * Registration enters through Add; all_ owns the descriptors, while both maps and the base links
 * hold plain pointers to them. Searches for fields and operations climb the base links, so a
 * derived type's entry hides a base entry of the same name.
 */
#include "engine/assets/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace fp {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// Object is entered without a base, so walks along base links can end there.
TypeRegistry::TypeRegistry() { AddUnchecked(Object::StaticType(), nullptr); }

TypeDescriptor* TypeRegistry::AddUnchecked(const TypeInfo& info, const TypeDescriptor* base) {
  auto d = std::make_unique<TypeDescriptor>();
  d->info = &info;
  d->base = base;
  TypeDescriptor* raw = d.get();
  all_.push_back(std::move(d));
  // Loaders find types by name, so a second type of the same name cannot be
  // found by name; it still works through its TypeInfo.
  auto [it, inserted] = byName_.emplace(std::string(info.name), raw);
  if (!inserted)
    Log::Error("[ERROR] [ASSETS] Type name \"{}\" is registered twice; files can only name the first", info.name);
  byInfo_[&info] = raw;
  return raw;
}

// For an info already known, the earlier descriptor comes back unchanged and `base` is ignored.
TypeDescriptor* TypeRegistry::Add(const TypeInfo& info, const TypeDescriptor* base, bool* isNew) {
  if (auto it = byInfo_.find(&info); it != byInfo_.end()) {
    *isNew = false;
    return it->second;
  }
  *isNew = true;
  return AddUnchecked(info, base);
}

const TypeDescriptor* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeDescriptor* TypeRegistry::Find(const TypeInfo& info) const {
  auto it = byInfo_.find(&info);
  return it == byInfo_.end() ? nullptr : it->second;
}

// Climbs from the object's actual type, so an unregistered class deriving from a registered one
// gets that base's descriptor.
const TypeDescriptor* TypeRegistry::Of(const Object* obj) const {
  if (!obj) return nullptr;
  for (const TypeInfo* t = &obj->GetType(); t; t = t->base)
    if (const TypeDescriptor* d = Find(*t)) return d;
  return nullptr;
}

std::vector<const TypeDescriptor*> TypeRegistry::All() const {
  std::vector<const TypeDescriptor*> out;
  for (auto& d : all_) out.push_back(d.get());
  return out;
}

const FieldInfo* TypeDescriptor::FindField(std::string_view name) const {
  for (const TypeDescriptor* d = this; d; d = d->base)
    for (const FieldInfo& f : d->fields)
      if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* TypeDescriptor::FindOperation(std::string_view name) const {
  for (const TypeDescriptor* d = this; d; d = d->base)
    for (const OperationInfo& o : d->operations)
      if (o.name == name) return &o;
  return nullptr;
}

// The cached list points into the `fields` vectors, so adding fields after the first call would
// leave it incomplete or dangling.
const std::vector<const FieldInfo*>& TypeDescriptor::AllFields() const {
  if (!allFieldsBuilt_) {
    std::vector<const TypeDescriptor*> chain;
    for (const TypeDescriptor* d = this; d; d = d->base) chain.push_back(d);
    // The chain was gathered from this type upwards; walking it backwards gives Object, then B,
    // then C for C deriving from B.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      for (const FieldInfo& f : (*it)->fields) allFields_.push_back(&f);
    allFieldsBuilt_ = true;
  }
  return allFields_;
}

}  // namespace fp
