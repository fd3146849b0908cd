#pragma once
// An authored list of calls: each entry names a target object, one of its
// registered operations, and an optional fixed argument. Entries marked dynamic
// pass the invoker's argument instead (a list that "takes one item").
// A missing target or operation is logged and skipped; an exception from a call
// stops the invocation and propagates to the caller.

#include "engine/assets/OperationArg.h"

#include <string>
#include <vector>

namespace fp {

struct OperationInfo;

class ActionList {
public:
  struct Entry {
    Ref<Object> target;
    std::string operation;
    OperationArg argument;
    bool dynamic = false;
  };

  void Invoke(const OperationArg& dynamicArgument = {}) const;
  void Add(Entry e) { entries_.push_back(std::move(e)); }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>& entries() { return entries_; }

private:
  std::vector<Entry> entries_;
};

}  // namespace fp
