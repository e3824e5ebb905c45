#pragma once

#include <vector>

#include "platform/base/static.h"

namespace tresk {

/// Everything of one kind that the folders have registered through `AppBuilder::Add`, in order.
/// Any record type is a kind, so a folder can invite registrations that the engine knows nothing
/// of.
template <class Kind>
class Registry {
 public:
  static void Add(Kind entry) { Singleton<Registry>().entries_.push_back(std::move(entry)); }
  static const std::vector<Kind>& All() { return Singleton<Registry>().entries_; }

 private:
  std::vector<Kind> entries_;
};

}  // namespace tresk
