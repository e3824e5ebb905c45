#pragma once

#include <memory>
#include <optional>

#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/text/glyph_quad.h"

namespace tresk {

class Typesetter;
struct TextBlock;
struct TextFrame;

/// What becomes of text that its rectangle cannot hold.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextOutline {
  Color color = Color::Black();
  /// In canvas units at the set font size; up to about a sixth of that size.
  float width = 0;
};

struct TextShadow {
  Color color = Color::Clear();
  Vector2 offset{0, -2};
  float softness = 0;
};

/// A label: centred, wrapping and rich by default, sharp at any size, with colour emoji.
/// The tags are `b`, `i`, `u`, `s`, `color=#RRGGBB`, `alpha=#AA`, `size=40|+4|150%`, `align=left`,
/// `br`, `sprite=ui/icons/coin` and `noparse`. Pass what a player wrote through `Literal`.
class Text : public Graphic, public ILayoutElement {
 public:
  explicit Text(std::string text = {}, float fontSize = 32, Color color = Color::White());
  ~Text() override;

  /// Rich text that shows exactly `text`, whatever tags that holds.
  static std::string Literal(std::string_view text);

  TextOutline outline;
  TextShadow shadow;

  const std::string& GetText() const { return style_.text; }
  void SetText(std::string text) { Restyle(style_.text, std::move(text)); }
  /// The text without its tags.
  const std::string& PlainText();
  bool RichText() const { return style_.rich; }
  void SetRichText(bool rich) { Restyle(style_.rich, rich); }

  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size) { Restyle(style_.fontSize, size); }
  /// One of the `anchor` points.
  Vector2 Alignment() const { return style_.alignment; }
  void SetAlignment(Vector2 alignment) { Reshape(style_.alignment, alignment); }
  bool Wrap() const { return style_.wrap; }
  void SetWrap(bool wrap) { Restyle(style_.wrap, wrap); }
  void SetOverflow(TextOverflow overflow) { Reshape(style_.overflow, overflow); }
  void SetLineSpacing(float factor) { Restyle(style_.lineSpacing, factor); }

  /// Draws at the largest size from `minSize` up to the font size at which the text fits its
  /// rectangle with no word broken.
  void SetBestFit(float minSize) { Reshape(style_.bestFitMin, std::optional(minSize)); }
  void DisableBestFit() { Reshape(style_.bestFitMin, {}); }
  bool BestFit() const { return style_.bestFitMin.has_value(); }
  /// The size that best fit would choose within that range.
  float FittingFontSize(float minSize, float maxSize);
  float DrawnFontSize();

  /// At the font size: the width without wrapping, and the height at the present or a given width.
  float PreferredWidth();
  float PreferredHeight() { return PreferredHeight(GetNode().Size().x); }
  float PreferredHeight(float width);
  int LineCount();
  /// Whether it spills out of its rectangle, or was cut to stay inside.
  bool Overflows();
  /// Around the lines, in the object's space.
  Rect TextBounds();

  /// One for each visible character. Changes to them last until the text is next set up, which
  /// `SetVerticesDirty` forces and `Revision` counts.
  std::span<GlyphQuad> Quads();
  int Revision();

  /// The caret before the character at that byte of `GetText()`: a line, in the object's space.
  Rect CaretRect(size_t byteIndex);
  /// The byte whose caret is nearest to a point in the object's space.
  size_t IndexAt(Vector2 point);

  void Paint(Painter& painter) override;
  LayoutSizes GetLayoutSizes(int axis) override;
  void CopyTo(Node copy) const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  struct Style {
    std::string text;
    float fontSize = 32;
    bool rich = true;
    bool wrap = true;
    Vector2 alignment = anchor::kCenter;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1;
    std::optional<float> bestFitMin;
  };

  template <class T>
  void Restyle(T& setting, T value) {
    if (Reshape(setting, std::move(value))) ForgetShaping();
  }
  void ForgetShaping();
  const Typesetter& Shaped();
  TextFrame Frame(float drawnSize) const;
  TextBlock& Block();

  Style style_;
  std::unique_ptr<Typesetter> typesetter_;
  std::unique_ptr<TextBlock> block_;
  int revision_ = 0;
};

}  // namespace tresk
