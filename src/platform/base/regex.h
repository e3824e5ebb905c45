#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk {

struct RegexMatch {
  const std::string& Value() const { return groups[0]; }

  std::size_t offset = 0;    // in bytes
  List<std::string> groups;  // the whole match first; empty text for a group that took no part
  OrderedMap<std::string, std::string> namedGroups;
};

/// A compiled regular expression over Unicode text, cheap to copy and safe to share between
/// threads. A search that backtracks without end throws TimeoutError.
class Regex {
 public:
  /// Throws ArgumentError for a malformed pattern.
  explicit Regex(std::string_view pattern, LetterCase letterCase = LetterCase::Exact);

  /// A pattern that matches exactly `text`.
  static std::string Escape(std::string_view text);

  /// Whether the pattern occurs anywhere in the text.
  bool IsMatch(std::string_view text) const;
  Optional<RegexMatch> Match(std::string_view text) const;
  List<RegexMatch> Matches(std::string_view text) const;
  /// Replaces every match. In `replacement`, "$1" and "${name}" are groups and "$$" is a dollar.
  std::string Replace(std::string_view text, std::string_view replacement) const;
  std::string Replace(std::string_view text,
                      const std::function<std::string(const RegexMatch&)>& replacement) const;
  /// The texts between the matches.
  List<std::string> Split(std::string_view text) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace tresk
