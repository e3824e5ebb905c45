/*
 * Lists the registered match extensions in the order in which the match calls them.
 */
#include "match/match_extension.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene/registry.h"

namespace tresk::match {

List<const MatchExtension*> MatchExtensions() {
  std::vector<const MatchExtension*> entries;
  for (const MatchExtension& entry : Registry<MatchExtension>::All()) entries.push_back(&entry);
  // The sort must be stable: A, B, C with orders 5, 0, 5 come out as B, A, C.
  std::ranges::stable_sort(entries, {}, &MatchExtension::order);
  List<const MatchExtension*> list;
  for (const MatchExtension* entry : entries) list.Add(entry);
  return list;
}

}  // namespace tresk::match
