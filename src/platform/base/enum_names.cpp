/*
 * Looks up enumeration names and values by walking a table's entries from the front, so the first
 * of several entries with the same value decides which name comes out. Parse rests on TryParse,
 * and that on FindName.
 */
#include "platform/base/enum_names.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {

std::string EnumTable::NameOf(std::int64_t value) const {
  const auto entry = std::ranges::find(entries, value, &EnumEntry::value);
  return entry != entries.end() ? std::string(entry->name) : std::to_string(value);
}

bool EnumTable::Contains(std::int64_t value) const {
  return std::ranges::find(entries, value, &EnumEntry::value) != entries.end();
}

Optional<std::int64_t> EnumTable::FindName(std::string_view name, LetterCase letterCase) const {
  for (const EnumEntry& entry : entries) {
    if (entry.name == name) return entry.value;
  }
  if (letterCase == LetterCase::Exact) return {};
  // A second pass, so that an exact match further down the table wins over an earlier entry that
  // differs only in case.
  for (const EnumEntry& entry : entries) {
    if (EqualsIgnoreCase(entry.name, name)) return entry.value;
  }
  return {};
}

Optional<std::int64_t> EnumTable::TryParse(std::string_view text, LetterCase letterCase) const {
  // Names are tried before numbers, so a member whose name matches never reaches TryParseInt.
  if (const auto value = FindName(Trim(text), letterCase)) return value;
  return TryParseInt(text);
}

std::int64_t EnumTable::Parse(std::string_view text, LetterCase letterCase) const {
  if (const auto value = TryParse(text, letterCase)) return *value;
  throw ArgumentError(Format("'{0}' is not a {1}.", text, typeName), "text");
}

}  // namespace tresk
