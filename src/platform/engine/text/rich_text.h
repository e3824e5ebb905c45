#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/color.h"

namespace tresk {

struct RunStyle {
  float size = 0;
  std::optional<Color> color;
  float alpha = 1;
  /// 0 for left, 1 for right.
  std::optional<float> alignment;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
};

/// A stretch of text in one style, or one inline sprite. The views point into the parsed text.
struct TextRun {
  std::string_view text;
  std::string_view sprite;
  /// Where it starts in the parsed text.
  size_t source = 0;
  RunStyle style;
};

/// Splits a text at the tags that `Text` lists. Anything else between angle brackets is text.
std::vector<TextRun> ParseRichText(std::string_view source, float fontSize);

}  // namespace tresk
