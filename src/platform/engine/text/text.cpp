/*
 * Lays out a label in two stages and paints it. `Shaped` builds a typesetter and keeps it until
 * `ForgetShaping`; `OnPopulateMesh` has it set the text into a frame and stores the result in
 * `block_`. Trial sizes change only the frame's scale, so best fit and measuring reuse one
 * shaping. Getters reach the block through `Block`, which refreshes first, while `Paint` uses it
 * as it stands.
 */
#include "platform/engine/text/text.h"

#include <limits>

#include "platform/engine/render/painter.h"
#include "platform/engine/text/typesetter.h"

namespace tresk {
namespace {

constexpr float kBestFitPrecision = 0.25f;

/// The largest size from `minSize` to `maxSize` at which `fits` holds, to a quarter point.
template <class Fits>
float LargestFitting(float minSize, float maxSize, const Fits& fits) {
  // Halving assumes that text which fits at one size fits at smaller ones. From 20 to 21 with a
  // limit of 20.6, it tries 21, 20.5 and 20.75, then returns 20.5. `minSize` is returned even when
  // nothing fits.
  if (minSize >= maxSize || fits(maxSize)) return maxSize;
  while (maxSize - minSize > kBestFitPrecision) {
    const float middle = (minSize + maxSize) / 2;
    (fits(middle) ? minSize : maxSize) = middle;
  }
  return minSize;
}

}  // namespace

Text::Text(std::string text, float fontSize, Color color) : block_(std::make_unique<TextBlock>()) {
  style_.text = std::move(text);
  style_.fontSize = fontSize;
  this->color = color;
}

Text::~Text() = default;

std::string Text::Literal(std::string_view text) {
  std::string escaped;
  for (char letter : text) {
    // A tag can't start without '<', so wrapping that alone is enough: `a<b` becomes
    // `a<noparse><</noparse>b`.
    letter == '<' ? escaped += "<noparse><</noparse>" : escaped += letter;
  }
  return escaped;
}

const std::string& Text::PlainText() { return Shaped().PlainText(); }

float Text::FittingFontSize(float minSize, float maxSize) {
  return LargestFitting(minSize, maxSize, [&](float size) { return Shaped().Fits(Frame(size)); });
}

float Text::DrawnFontSize() { return style_.fontSize * Block().scale; }

float Text::PreferredWidth() { return Shaped().Measure({.wrap = false}).x; }

float Text::PreferredHeight(float width) {
  const auto frameAt = [&](float size) {
    TextFrame frame = Frame(size);
    frame.rect.width = width;
    return frame;
  };
  // A label that shrinks rather than break a word asks for the height of its shrunk lines.
  float size = style_.fontSize;
  if (style_.bestFitMin && style_.wrap) {
    size = LargestFitting(*style_.bestFitMin, style_.fontSize, [&](float candidate) {
      TextFrame frame = frameAt(candidate);
      // With no limit on height, only the width can rule a size out.
      frame.rect.height = std::numeric_limits<float>::infinity();
      return Shaped().Fits(frame);
    });
  }
  return Shaped().Measure(frameAt(size)).y;
}

int Text::LineCount() { return Block().lineCount; }

bool Text::Overflows() { return Block().overflows; }

Rect Text::TextBounds() { return Block().bounds; }

std::span<GlyphQuad> Text::Quads() { return Block().quads; }

int Text::Revision() {
  Refresh();
  return revision_;
}

// Takes the last caret at or before the byte: with carets at 0, 3 and 5, byte 4 gets the one at 3.
// Relies on carets sorted by source, and on there being at least one.
Rect Text::CaretRect(size_t byteIndex) {
  const auto& carets = Block().carets;
  const auto after = std::ranges::upper_bound(carets, byteIndex, {}, &TextBlock::Caret::source);
  return after == carets.begin() ? after->line : std::prev(after)->line;
}

size_t Text::IndexAt(Vector2 point) {
  const auto distance = [&](const TextBlock::Caret& caret) {
    const float toLine = std::max({caret.line.y - point.y, point.y - caret.line.YMax(), 0.f});
    // Pairs compare by their first part, so the nearest line wins and x decides only among equals.
    return std::pair(toLine, std::abs(caret.line.x - point.x));
  };
  return std::ranges::min_element(Block().carets, {}, distance)->source;
}

void Text::Paint(Painter& painter) {
  // Outline and shadow sizes are for the set font size: at 16 drawn for 32 set, a width of 2
  // becomes 1.
  const float scale = block_->scale;
  // Effects may have moved the quads some way from their lines.
  if (!painter.CanSee(block_->bounds.Expanded(2 * style_.fontSize))) return;
  TextOutline edge = outline;
  if (material && material->outlineWidth > 0) {
    edge = {material->outlineColor, material->outlineWidth};
  }
  // Layer by layer, so that no letter's outline covers its neighbour.
  if (shadow.color.a > 0) {
    painter.DrawGlyphBacking(block_->quads, {shadow.color, edge.width * scale,
                                             shadow.softness * scale, shadow.offset * scale});
  }
  if (edge.width > 0) painter.DrawGlyphBacking(block_->quads, {edge.color, edge.width * scale});
  painter.DrawGlyphs(block_->quads);
}

// The height is measured at the present width, so the width must be settled before axis 1 is asked
// for.
LayoutSizes Text::GetLayoutSizes(int axis) {
  return {.min = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight()};
}

void Text::CopyTo(Node copy) const {
  auto& text = copy.GetOrAdd<Text>();
  text.style_ = style_;
  text.outline = outline;
  text.shadow = shadow;
  // The style was assigned past the setters, so any shaping that the copy already held must go.
  text.ForgetShaping();
  CopyLookTo(text);
}

void Text::OnPopulateMesh(Mesh& /*mesh*/) {
  const float size =
      style_.bestFitMin ? FittingFontSize(*style_.bestFitMin, style_.fontSize) : style_.fontSize;
  *block_ = Shaped().Set(Frame(size));
  ++revision_;
}

// A change to the text, font size or rich flag must end up here, or `Shaped` keeps using the old
// values.
void Text::ForgetShaping() {
  typesetter_.reset();
  SetLayoutDirty();
}

const Typesetter& Text::Shaped() {
  if (!typesetter_) {
    typesetter_ = std::make_unique<Typesetter>(style_.text, style_.fontSize, style_.rich);
  }
  return *typesetter_;
}

// Drawing at 24 with a set size of 32 gives a scale of 0.75; a set size of zero gives 1, to avoid
// dividing by it.
TextFrame Text::Frame(float drawnSize) const {
  return {.rect = GetNode().LocalRect(),
          .alignment = style_.alignment,
          .wrap = style_.wrap,
          .overflow = style_.overflow,
          .lineSpacing = style_.lineSpacing,
          .scale = style_.fontSize > 0 ? drawnSize / style_.fontSize : 1};
}

TextBlock& Text::Block() {
  Refresh();
  return *block_;
}

}  // namespace tresk
