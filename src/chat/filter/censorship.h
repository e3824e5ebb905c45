#pragma once

#include <string>

namespace tresk::chat {

/// Masks the listed bad words in what players write to each other: each whole word found keeps its
/// first and last letter, and the rest become asterisks.
class Censorship {
 public:
  static std::string Censor(const std::string& input);
};

}  // namespace tresk::chat
