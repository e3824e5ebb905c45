/*
 * Splits each dotted version into numbers, then compares the two lists from the left until a part
 * differs.
 */
#include "foundation/values/version_helper.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

List<int> NumbersOf(std::string_view version) {
  return Split(version, '.').Select([](const auto& part) { return TryParseInt(part).ValueOr(0); });
}

}  // namespace

int VersionHelper::CompareVersions(std::string_view a, std::string_view b) {
  // Only a empty gives 0 - 1 = -1; both empty gives 0.
  if (a.empty() || b.empty()) return b.empty() - a.empty();
  const List<int> first = NumbersOf(a);
  const List<int> second = NumbersOf(b);
  // Running to the longer count makes 1.2 equal 1.2.0; as numbers, 1.10 is above 1.9.
  for (int i = 0; i < std::max(first.Count(), second.Count()); ++i) {
    const int left = first.At(i).ValueOr(0);
    const int right = second.At(i).ValueOr(0);
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}

}  // namespace tresk
