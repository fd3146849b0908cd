/*
 * Turns the JSON forms of references, reflected structs and action lists into live values, and
 * runs the lists. ReadReference is the shared entry for references: a local "ref" is only queued
 * in the LoadContext, while an "asset" is loaded and assigned at once. Queued callbacks hold raw
 * pointers to their slots, so the entries of an ActionList must stay in place until they have run.
 * Invoke looks operations up by name in the TypeRegistry at call time.
 */
#include "engine/assets/Reflect.h"

#include "engine/core/Log.h"

namespace fp {
namespace detail {

bool ReadReference(const Json& j, LoadContext& ctx, const std::function<bool(Object*)>& assign) {
  // A null never reaches assign, so the caller has to empty its slot beforehand.
  if (j.is_null()) return true;
  // The size check refuses an object with both "ref" and "asset", or with a stray third member.
  if (!j.is_object() || j.size() != 1 || !(j.contains("ref") || j.contains("asset")))
    return ctx.Fail("expected null, {\"ref\": id} or {\"asset\": \"path\"}");
  if (j.contains("ref")) {
    const Json& id = j["ref"];
    std::string key;
    // The number 7 becomes the key "7", the same text form that ReadId gives an object's id.
    if (id.is_number_integer())
      key = std::to_string(id.get<int64_t>());
    else if (id.is_string())
      key = id.get<std::string>();
    else
      return ctx.Fail("a \"ref\" is a local id: a number, or \"instance/inner\" for an object inside a prefab");
    // The id may belong to an object further down the file, so assign is kept for later instead of
    // being run here.
    ctx.DeferRef(std::move(key), assign);
    return true;
  }
  const Json& path = j["asset"];
  if (!path.is_string()) return ctx.Fail("an \"asset\" is a path inside the content folder");
  Object* asset = LoadReferencedAsset(ctx, path.get<std::string>());
  if (!asset) {
    // The asset's own load has logged why; the reference reads as null.
    ctx.Warn("asset \"" + path.get<std::string>() + "\" could not be loaded; the reference reads as null");
    return true;
  }
  if (!assign(asset))
    ctx.Warn("asset \"" + path.get<std::string>() + "\" (" + std::string(asset->GetType().name) +
             ") is not of the field's type; the reference reads as null");
  return true;
}

// Members absent from the JSON keep their current values, and a failure leaves the fields read
// before it already written. The field readers cast s back to their struct type, so it must point
// to the type the list was built for.
bool ReadStruct(const std::vector<StructField>& fields, const char* typeName, void* s, const Json& j,
                LoadContext& ctx) {
  if (!j.is_object()) return ctx.Fail(std::string("expected an object (") + typeName + ")");
  for (auto& [key, value] : j.items()) {
    const StructField* f = nullptr;
    for (const StructField& candidate : fields)
      if (candidate.name == key) f = &candidate;
    ctx.Push(key);
    bool ok = f ? f->read(s, value, ctx) : ctx.Fail("no such field");
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

}  // namespace detail

// Operation names are not checked against the target here; a wrong one shows up as a warning in
// Invoke.
bool Codec<ActionList>::Read(const Json& j, ActionList& out, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of calls");
  out.Clear();
  // Sized once, because the callbacks below keep addresses inside these entries and a later growth
  // would move them.
  out.entries().resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.Push(i);
    const Json& e = j[i];
    ActionList::Entry& entry = out.entries()[i];
    bool ok = true;
    if (!e.is_object() || !e.contains("target") || !e.contains("operation") || !e["operation"].is_string()) {
      ok = ctx.Fail("expected {\"target\": {\"ref\": id}, \"operation\": \"Name\", \"argument\": value}");
    } else {
      entry.operation = e["operation"].get<std::string>();
      for (auto& [key, value] : e.items()) {
        ctx.Push(key);
        if (key == "target") {
          Ref<Object>* slot = &entry.target;
          ok = detail::ReadReference(value, ctx, [slot](Object* o) {
            *slot = o;
            return o != nullptr;
          });
        } else if (key == "argument") {
          // Integers are tested before general numbers because the library counts them as both: 3
          // is stored as an int, 3.0 as a float.
          if (value.is_boolean())
            entry.argument = value.get<bool>();
          else if (value.is_number_integer())
            entry.argument = static_cast<int>(value.get<int64_t>());
          else if (value.is_number())
            entry.argument = value.get<float>();
          else if (value.is_string())
            entry.argument = value.get<std::string>();
          else if (value.is_object()) {
            // Set first, so that a reference that resolves to nothing leaves a null Ref here and
            // not an empty argument. The callback keeps the address of the whole variant and
            // replaces its content.
            entry.argument = Ref<Object>();
            OperationArg* slot = &entry.argument;
            ok = detail::ReadReference(value, ctx, [slot](Object* o) {
              *slot = Ref<Object>(o);
              return o != nullptr;
            });
          } else if (!value.is_null())
            ok = ctx.Fail("an argument is a boolean, a number, a text or a reference");
        } else if (key == "dynamic") {
          ok = Codec<bool>::Read(value, entry.dynamic, ctx);
        } else if (key != "operation") {
          ok = ctx.Fail("unknown member of a call");
        }
        ctx.Pop();
        if (!ok) break;
      }
    }
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

// Only references to objects found in the table move to the copies; the others go on pointing at
// the original objects.
void Codec<ActionList>::Remap(ActionList& a, const RemapTable& table) {
  for (ActionList::Entry& e : a.entries()) {
    if (Object* t = e.target.get())
      if (Object* copy = table.Find(t)) e.target = copy;
    if (auto* r = std::get_if<Ref<Object>>(&e.argument))
      if (Object* o = r->get())
        if (Object* copy = table.Find(o)) *r = copy;
  }
}

void ActionList::Invoke(const OperationArg& dynamicArgument) const {
  for (const Entry& e : entries_) {
    Object* target = e.target.get();
    if (!target) {
      Log::Warning("[WARN] [ASSETS] Action list call \"{}\" has no target (missing or destroyed); skipped", e.operation);
      continue;
    }
    const TypeDescriptor* d = TypeRegistry::Get().Of(target);
    const OperationInfo* op = d ? d->FindOperation(e.operation) : nullptr;
    // A call aimed at a game object reaches the first of its components that has
    // the operation, so authors can name the object.
    if (!op)
      if (auto* go = dynamic_cast<GameObject*>(target))
        for (Component* c : go->components())
          if (const TypeDescriptor* cd = TypeRegistry::Get().Of(c))
            if ((op = cd->FindOperation(e.operation))) {
              // The target changes only together with a found op, so the invoker never gets an
              // object of another type. If no component matches, the target is still the game
              // object for the warning below.
              target = c;
              break;
            }
    if (!op) {
      const Component* c = dynamic_cast<const Component*>(target);
      Log::Warning("[WARN] [ASSETS] Action list: {} on \"{}\" has no operation \"{}\"; skipped", target->GetType().name,
                   c && c->gameObject() ? c->gameObject()->name() : target->name(), e.operation);
      continue;
    }
    // An argument of the wrong kind makes the invoker throw, which leaves this loop before the
    // later entries run.
    op->invoke(target, e.dynamic ? dynamicArgument : e.argument);
  }
}

}  // namespace fp
