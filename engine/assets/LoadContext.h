#pragma once
// State of one file being read: its name, where in its JSON the reader is (for
// error messages), the local ids seen so far, and references waiting for the ids
// they name. A fault is reported as "<file>: <json path>: <what>" and marks the load
// failed; references that stay unresolved are logged and read as null.

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp {

class Object;
class AssetDatabase;

class LoadContext {
public:
  LoadContext(std::string file, AssetDatabase* assets) : file_(std::move(file)), assets_(assets) {}

  const std::string& file() const { return file_; }
  std::string Path() const;  // JSON pointer of the current position ("/objects/0/name")

  void Push(std::string_view key) { path_.emplace_back(key); }
  void Push(size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }

  // Logs the fault at the current position; returns false so readers can `return ctx.Fail(...)`.
  bool Fail(std::string_view what);
  bool failed() const { return failed_; }
  void Warn(std::string_view what) const;

  // Local ids ("7", or "10/3" for object 3 inside prefab instance 10).
  bool DefineId(const std::string& id, Object* obj);
  Object* FindId(const std::string& id) const;
  std::vector<std::pair<std::string, ObjectId>> DefinedIds() const;
  // `assign` gets the object named by `id` after the file is read; it returns false
  // when the object is of the wrong kind for the field.
  void DeferRef(std::string id, std::function<bool(Object*)> assign);
  // Resolves the deferred references (call once, after every object exists).
  void ResolveRefs();

  AssetDatabase* assets() const { return assets_; }

private:
  struct Pending {
    std::string id;
    std::string where;
    std::function<bool(Object*)> assign;
  };
  std::string file_;
  AssetDatabase* assets_;
  std::vector<std::string> path_;
  std::unordered_map<std::string, Object*> ids_;
  std::vector<Pending> pending_;
  bool failed_ = false;
};

// Original-to-copy mapping used when a hierarchy is cloned: references that point
// inside the original are re-pointed at the copy; others are kept.
class RemapTable {
public:
  void Add(const Object* original, Object* copy);
  Object* Find(const Object* original) const;
  bool empty() const { return map_.empty(); }
  void Reserve(size_t n) { map_.reserve(n); }

private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace fp
