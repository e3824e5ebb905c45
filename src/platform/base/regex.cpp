/*
 * Runs regular expressions over UTF-8 text with ICU. The constructor compiles the pattern and
 * notes its named groups in a constant Compiled that copies of a Regex share. Every search goes
 * through Compiled::Find, which makes a new matcher per call, so searches share no matching state.
 * The matches hold copies of their text and byte offsets, from which Replace and Split cut the
 * stretches in between. Replacement templates are themselves read with a Regex.
 */
#include "platform/base/regex.h"

#include <unicode/regex.h>

#include <limits>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

constexpr int kStepLimit = 2000;  // in ICU's units, each a fraction of a millisecond
constexpr int kAll = std::numeric_limits<int>::max();

/// The names in the pattern's "(?<name>" groups, with their numbers.
OrderedMap<std::string, int> FindGroupNames(std::string_view source,
                                            const icu::RegexPattern& pattern) {
  OrderedMap<std::string, int> numbers;
  // The piece before the first "(?<" holds no name, hence the skip. A lookbehind such as "(?<=a)"
  // yields a piece too, but ICU knows no group by that text, so the status drops it.
  for (const std::string& rest : Split(source, "(?<").Skip(1)) {
    const std::string name = rest.substr(0, rest.find('>'));
    UErrorCode status = U_ZERO_ERROR;
    const int number = pattern.groupNumberFromName(icu::UnicodeString::fromUTF8(name), status);
    if (U_SUCCESS(status)) numbers.Set(name, number);
  }
  return numbers;
}

/// The group that a reference such as "1" or "name" means.
Optional<std::string> FindGroup(const RegexMatch& match, std::string_view reference) {
  if (const std::string* group = match.namedGroups.Find(reference)) return *group;
  return match.groups.At(TryParseInt(reference).ValueOr(-1));
}

std::string Substitute(std::string_view replacement, const RegexMatch& match) {
  if (!Contains(replacement, "$")) return std::string(replacement);
  static const Regex references(R"(\$(?:\$|([0-9]+)|\{(\w+)\}))");
  return references.Replace(replacement, [&](const RegexMatch& reference) -> std::string {
    if (reference.Value() == "$$") return "$";
    // At most one of the two groups took part and the other is empty, so joining them gives the
    // bare reference: "${name}" becomes "" + "name". A reference to no known group stays as
    // written.
    return FindGroup(match, reference.groups[1] + reference.groups[2]).ValueOr(reference.Value());
  });
}

}  // namespace

struct Regex::Compiled {
  List<RegexMatch> Find(std::string_view text, int maxCount) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUTextPointer input(utext_openUTF8(nullptr, text.data(), text.size(), &status));
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(status));
    matcher->reset(input.getAlias()).setTimeLimit(kStepLimit, status);
    List<RegexMatch> matches;
    while (matches.Count() < maxCount && matcher->find(status)) {
      matches.Add(Capture(*matcher, text));
    }
    // find also returns false when it fails, so only the status tells a search that was cut short
    // from one that ran out of matches.
    if (U_FAILURE(status)) throw TimeoutError("The regular expression takes too long.");
    return matches;
  }

  RegexMatch Capture(const icu::RegexMatcher& matcher, std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    RegexMatch match;
    match.offset = matcher.start64(status);
    for (int group = 0; group <= matcher.groupCount(); ++group) {
      // ICU gives positions in the input's own UTF-8 bytes, so they index `text` directly. A group
      // that took no part begins at -1.
      const auto begin = matcher.start64(group, status);
      const auto end = matcher.end64(group, status);
      match.groups.Add(begin < 0 ? "" : std::string(text.substr(begin, end - begin)));
    }
    for (const auto& [name, group] : groupNumbers) match.namedGroups.Set(name, match.groups[group]);
    return match;
  }

  std::unique_ptr<const icu::RegexPattern> pattern;
  OrderedMap<std::string, int> groupNumbers;
};

Regex::Regex(std::string_view pattern, LetterCase letterCase) {
  const unsigned flags = letterCase == LetterCase::Ignore ? UREGEX_CASE_INSENSITIVE : 0;
  UErrorCode status = U_ZERO_ERROR;
  auto compiled = std::make_shared<Compiled>();
  compiled->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern),
                                                     flags | UREGEX_UNIX_LINES, status));
  if (U_FAILURE(status)) {
    throw ArgumentError(Format("The pattern '{0}' is malformed: {1}", pattern, u_errorName(status)),
                        "pattern");
  }
  // This needs the compiled pattern, so it must follow the check above.
  compiled->groupNumbers = FindGroupNames(pattern, *compiled->pattern);
  compiled_ = std::move(compiled);
}

std::string Regex::Escape(std::string_view text) {
  constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}-&#: )";
  std::string escaped;
  for (const char c : text) {
    if (kSpecial.find(c) != kSpecial.npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool Regex::IsMatch(std::string_view text) const { return Match(text).HasValue(); }

Optional<RegexMatch> Regex::Match(std::string_view text) const {
  return compiled_->Find(text, 1).At(0);
}

List<RegexMatch> Regex::Matches(std::string_view text) const { return compiled_->Find(text, kAll); }

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  return Replace(text, [&](const RegexMatch& match) { return Substitute(replacement, match); });
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
  std::string replaced;
  std::size_t done = 0;
  for (const RegexMatch& match : Matches(text)) {
    // Offsets refer to the original text, so inserted text is never searched again. Replacing
    // "[0-9]+" by "#" in "a1b22" appends "a#", then "b#", and `done` ends at 5.
    replaced.append(text.substr(done, match.offset - done)).append(replacement(match));
    done = match.offset + match.Value().size();
  }
  return replaced.append(text.substr(done));
}

List<std::string> Regex::Split(std::string_view text) const {
  List<std::string> parts;
  std::size_t done = 0;
  for (const RegexMatch& match : Matches(text)) {
    parts.Add(std::string(text.substr(done, match.offset - done)));
    done = match.offset + match.Value().size();
  }
  // The rest is added even when it is empty, so n matches give n + 1 parts: "a,b," split at ","
  // gives "a", "b" and "".
  parts.Add(std::string(text.substr(done)));
  return parts;
}

}  // namespace tresk
