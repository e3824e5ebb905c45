/*
 * Cuts marked-up text into runs that each carry a finished style. The parser goes from one '<' to
 * the next; a tag that it knows first flushes the text before it, styled by the tags then open,
 * and only then takes effect. Anything else stays in the pending text. Each run's style is rebuilt
 * from the list of open tags, so closing a tag just drops it from that list.
 */
#include "platform/engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

namespace tresk {
namespace {

constexpr std::string_view kEndOfLiteral = "</noparse>";
constexpr std::string_view kObjectCharacter = "\uFFFC";
constexpr float kMaxFontSize = 1000;

constexpr std::pair<std::string_view, bool RunStyle::*> kSwitches[] = {
    {"b", &RunStyle::bold},
    {"i", &RunStyle::italic},
    {"u", &RunStyle::underline},
    {"s", &RunStyle::strike},
};
constexpr std::pair<std::string_view, float> kAlignments[] = {
    {"left", 0}, {"center", 0.5f}, {"right", 1}};
// Closing forms carry no value and would fail `Apply`, so `IsKnown` accepts them by this list.
constexpr std::string_view kValueTags[] = {"color", "alpha", "size", "align"};

struct Tag {
  std::string name;
  std::string_view value;
  bool closing = false;
};

// `<#FF0000>` counts as a `color` tag, so `</color>` closes it. A name ends at the first '=' or
// space.
Tag ReadTag(std::string_view inside) {
  if (inside.starts_with('#')) return {"color", inside};
  Tag tag;
  tag.closing = inside.starts_with('/');
  if (tag.closing) inside.remove_prefix(1);
  for (char letter : inside.substr(0, inside.find_first_of("= "))) {
    tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  if (const size_t equals = inside.find('='); equals != inside.npos) {
    tag.value = inside.substr(equals + 1);
  }
  if (tag.value.size() >= 2 && tag.value.starts_with('"') && tag.value.ends_with('"')) {
    tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  return tag;
}

// At a font size of 32, `+4` gives 36, `150%` gives 48 and `-50%` gives -16 + 32 = 16. The plus is
// removed because `from_chars` accepts only a minus.
std::optional<float> ReadSize(std::string_view value, float fontSize) {
  const bool relative = value.starts_with('+') || value.starts_with('-');
  if (value.starts_with('+')) value.remove_prefix(1);
  float size = 0;
  if (std::from_chars(value.data(), value.data() + value.size(), size).ec != std::errc()) return {};
  if (value.ends_with('%')) size *= fontSize / 100;
  if (value.ends_with("em")) size *= fontSize;
  if (relative) size += fontSize;
  return size > 0 && size <= kMaxFontSize ? std::optional(size) : std::nullopt;
}

/// False when the tag sets no style, or its value makes no sense.
bool Apply(const Tag& tag, float fontSize, RunStyle& style) {
  for (const auto& [name, field] : kSwitches) {
    if (tag.name == name) return style.*field = true;
  }
  if (tag.name == "color") return (style.color = Color::Parse(tag.value)).has_value();
  if (tag.name == "alpha" && tag.value.size() == 3) {
    // `#80` becomes `#00000080`, of which only the alpha is kept.
    const auto color = Color::Parse("#000000" + std::string(tag.value.substr(1)));
    if (color) style.alpha = color->a;
    return color.has_value();
  }
  if (tag.name == "size") {
    const auto size = ReadSize(tag.value, fontSize);
    if (size) style.size = *size;
    return size.has_value();
  }
  for (const auto& [name, alignment] : kAlignments) {
    if (tag.name != "align" || tag.value != name) continue;
    style.alignment = alignment;
    return true;
  }
  return false;
}

class Parser {
 public:
  Parser(std::string_view source, float fontSize) : source_(source), fontSize_(fontSize) {}

  std::vector<TextRun> Parse() && {
    for (size_t open = source_.find('<'); open != source_.npos;) {
      // A second '<' before any '>' leaves the first as text: in `a < b <i>` the search resumes at
      // `<i>`.
      const size_t close = source_.find_first_of("<>", open + 1);
      if (close == source_.npos) break;
      const bool taken = source_[close] == '>' && TakeTag(open, close + 1);
      open = source_.find('<', taken ? done_ : close);
    }
    AddText(source_.size());
    return std::move(runs_);
  }

 private:
  bool TakeTag(size_t begin, size_t end) {
    const Tag tag = ReadTag(source_.substr(begin + 1, end - begin - 2));
    if (!IsKnown(tag)) return false;
    AddText(begin);
    done_ = end;
    if (tag.closing) {
      Close(tag.name);
    } else if (tag.name == "br") {
      runs_.push_back({"\n", {}, begin, Style()});
    } else if (tag.name == "sprite") {
      runs_.push_back({kObjectCharacter, tag.value, begin, Style()});
    } else if (tag.name == "noparse") {
      // Tags in here are added as text. Without an end marker the literal runs to the end of the
      // source, and the next `min` keeps `done_` from passing it.
      AddText(std::min(source_.find(kEndOfLiteral, end), source_.size()));
      done_ = std::min(done_ + kEndOfLiteral.size(), source_.size());
    } else {
      open_.push_back(tag);
    }
    return true;
  }

  bool IsKnown(const Tag& tag) const {
    if (tag.closing && std::ranges::count(kValueTags, tag.name) > 0) return true;
    const bool bare = tag.name == "br" || tag.name == "noparse";
    if (!tag.closing && (bare || (tag.name == "sprite" && !tag.value.empty()))) return true;
    // Trying the tag on a scratch style keeps bad values out of `open_`, so such tags show as
    // text.
    RunStyle scratch;
    return Apply(tag, fontSize_, scratch);
  }

  // Drops the innermost open tag of that name, so tags may overlap: `</b>` after `<b><i>` leaves
  // the italic on. With none open, nothing changes.
  void Close(const std::string& name) {
    const auto last = std::ranges::find(open_.rbegin(), open_.rend(), name, &Tag::name);
    if (last != open_.rend()) open_.erase(std::next(last).base());
  }

  // Later tags override earlier ones. Relative sizes count from the base font size, not the
  // enclosing tag: two nested `+4` at 32 give 36.
  RunStyle Style() const {
    RunStyle style{.size = fontSize_};
    for (const Tag& tag : open_) Apply(tag, fontSize_, style);
    return style;
  }

  void AddText(size_t end) {
    if (end > done_) runs_.push_back({source_.substr(done_, end - done_), {}, done_, Style()});
    done_ = end;
  }

  std::string_view source_;
  float fontSize_;
  size_t done_ = 0;
  std::vector<Tag> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view source, float fontSize) {
  return Parser(source, fontSize).Parse();
}

}  // namespace tresk
