#pragma once

#include "platform/engine/text/fonts.h"
#include "platform/engine/text/rich_text.h"
#include "platform/engine/text/text.h"

namespace tresk {

/// The room that a text is set in, and how.
struct TextFrame {
  Rect rect;
  Vector2 alignment;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1;
  /// The drawn size over the size that the text was shaped at.
  float scale = 1;
};

/// A text set in its frame.
struct TextBlock {
  struct Caret {
    size_t source = 0;
    Rect line;
  };

  std::vector<GlyphQuad> quads;
  /// In the order of the text; never empty.
  std::vector<Caret> carets;
  Rect bounds;
  int lineCount = 0;
  float scale = 1;
  bool overflows = false;
};

/// A text, parsed and shaped once, that can then be measured and set in any frame cheaply.
class Typesetter {
 public:
  Typesetter(std::string_view source, float fontSize, bool rich);

  const std::string& PlainText() const { return plain_; }
  Vector2 Measure(const TextFrame& frame) const;
  /// Whether it stays inside the frame with no word broken.
  bool Fits(const TextFrame& frame) const;
  TextBlock Set(const TextFrame& frame) const;

 private:
  /// A glyph, measured at the size that the text was shaped at.
  struct Cell {
    ShapedGlyph glyph;
    size_t source = 0;
    size_t style = 0;
    bool startsCharacter = true;
    bool blank = false;
    bool endsLine = false;
    bool mayStartLine = false;
  };
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    /// Without the blanks at its end.
    float width = 0;
    /// Its largest font size.
    float size = 0;
    bool breaksWord = false;
  };

  void AddRun(const TextRun& run);
  void MarkBreaks();
  std::vector<Line> BreakLines(const TextFrame& frame) const;
  Line TakeLine(size_t begin, float room) const;
  Line MakeLine(size_t begin, size_t end) const;
  std::vector<Cell> Shorten(const Line& line, const TextFrame& frame) const;
  void SetLine(std::span<const Cell> cells, float size, float baseline, const TextFrame& frame,
               TextBlock& block) const;
  void AddQuads(const Cell& cell, Vector2 pen, float scale, TextBlock& block) const;
  static float InkWidth(std::span<const Cell> cells);
  static Vector2 Extent(std::span<const Line> lines, const TextFrame& frame);

  std::string plain_;
  std::vector<RunStyle> styles_;
  std::vector<Cell> cells_;
  float fontSize_;
  size_t sourceSize_;
};

}  // namespace tresk
