/*
 * Finds listed words in a simplified copy of the input, then masks them in the original. The copy
 * has one lower-case letter or space for each code point, so a match's place leads straight back
 * to the input. A missing word file leaves the list empty, and the text is then only trimmed.
 */
#include "chat/filter/censorship.h"

#include <vector>

#include "platform/base/files.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/asset_files.h"

namespace tresk::chat {
namespace {

/// The word list, one lower-case word a line, read once.
struct BadWords {
  BadWords() {
    const auto path = AssetFiles::Find("chat/filter/words", ".txt");
    if (!path) return;
    for (const auto& line : Split(ReadFile(*path), '\n', EmptyParts::Drop)) {
      if (const auto word = Trim(line); !word.empty()) words.push_back(word);
    }
  }

  std::vector<std::string> words;
};

struct Range {
  int start;
  int end;
};

}  // namespace

std::string Censorship::Censor(const std::string& input) {
  if (input.empty()) return input;
  const std::u32string original = ToCodePoints(input);
  // One character for one, so that each place of the padded form is place + 1 of the input.
  std::string padded = " ";
  for (const char32_t character : original) {
    const std::string lower = ToLower(ToUtf8(character));
    const bool isLetter = lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z';
    padded += isLetter ? lower[0] : ' ';
  }
  padded += ' ';

  std::vector<Range> ranges;
  for (const std::string& word : Singleton<BadWords>().words) {
    const std::string needle = " " + word + " ";
    // Moves on by one place, so the space that closes one match can open the next.
    for (size_t at = padded.find(needle); at != std::string::npos;
         at = padded.find(needle, at + 1)) {
      // For the listed "word" in "a word", the needle is found at 2, which is also the input index
      // of the w. The range 3 to 4 gives "a w**d", and a word of two letters gives an empty range.
      const int start = static_cast<int>(at);
      ranges.push_back({start + 1, start + static_cast<int>(word.size()) - 2});
    }
  }

  std::u32string result;
  for (int index = 0; index < static_cast<int>(original.size()); ++index) {
    bool masked = false;
    for (const Range& range : ranges)
      masked = masked || (index >= range.start && index <= range.end);
    result += masked ? U'*' : original[index];
  }
  return Trim(ToUtf8(result));
}

}  // namespace tresk::chat
