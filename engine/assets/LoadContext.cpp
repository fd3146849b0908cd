/*
 * Holds what a reader gathers from one file until its references can be assigned. Readers push and
 * pop the JSON position, define ids as objects appear and defer references by id; ResolveRefs then
 * matches the two. RemapTable does the similar lookup from original to copy for cloning.
 */
#include "engine/assets/LoadContext.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace fp {

std::string LoadContext::Path() const {
  if (path_.empty()) return "/";
  std::string p;
  for (const std::string& part : path_) {
    p += '/';
    p += part;
  }
  return p;
}

bool LoadContext::Fail(std::string_view what) {
  failed_ = true;
  Log::Error("[ERROR] [ASSETS] {}: {}: {}", file_, Path(), what);
  return false;
}

void LoadContext::Warn(std::string_view what) const { Log::Warning("[WARN] [ASSETS] {}: {}: {}", file_, Path(), what); }

bool LoadContext::DefineId(const std::string& id, Object* obj) {
  // On a duplicate, emplace keeps the first object under the id.
  if (!ids_.emplace(id, obj).second) return Fail("id " + id + " is used twice in this file");
  return true;
}

Object* LoadContext::FindId(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

std::vector<std::pair<std::string, ObjectId>> LoadContext::DefinedIds() const {
  std::vector<std::pair<std::string, ObjectId>> out;
  // Gives ObjectIds instead of pointers, so a holder can resolve them later and notice objects
  // that are gone.
  for (const auto& [id, obj] : ids_) out.emplace_back(id, obj->id());
  return out;
}

void LoadContext::DeferRef(std::string id, std::function<bool(Object*)> assign) {
  // The path is saved now because the position will have moved on by the time the reference is
  // resolved.
  pending_.push_back({std::move(id), Path(), std::move(assign)});
}

void LoadContext::ResolveRefs() {
  std::vector<Pending> pending;
  // Swapped out so that an assign callback that defers another reference cannot change the list
  // being walked.
  pending.swap(pending_);
  for (Pending& p : pending) {
    Object* target = FindId(p.id);
    if (!target || !IsAlive(target)) {
      Log::Warning("[WARN] [ASSETS] {}: {}: no object with id {} in this file; the reference reads as null", file_,
                   p.where, p.id);
      continue;
    }
    if (!p.assign(target))
      Log::Warning("[WARN] [ASSETS] {}: {}: object {} (\"{}\", {}) is not of the field's type; the reference reads "
                   "as null",
                   file_, p.where, p.id, target->name(), target->GetType().name);
  }
}

void RemapTable::Add(const Object* original, Object* copy) { map_[original] = copy; }

Object* RemapTable::Find(const Object* original) const {
  auto it = map_.find(original);
  return it == map_.end() ? nullptr : it->second;
}

}  // namespace fp
