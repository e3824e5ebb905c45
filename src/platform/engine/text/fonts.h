#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/text/glyph_quad.h"

namespace tresk {

/// A glyph in a run of text, measured in font sizes from the pen.
struct ShapedGlyph {
  /// The first byte of the character, with its marks, that it belongs to.
  size_t byte = 0;
  float advance = 0;
  /// What its quad covers; empty for a space.
  Rect box;
  GlyphId id = GlyphId::None;
  /// Set for an emoji, in place of `id`.
  Ref<Sprite> picture;
};

/// Distances to a glyph's edge over its box, the top row first: 128 on the edge, more inside.
struct DistanceField {
  /// Pixels to the font size, and from the edge to where the values reach 0 or 255.
  static constexpr int kSize = 64;
  static constexpr int kSpread = 14;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
};

/// The game's face, its fallback and the colour emoji, found through the system. Shaping reads
/// only their metrics; nothing is rasterized until the renderer asks.
class Fonts {
 public:
  /// Of a line, in font sizes. They put capitals and digits in its middle.
  static constexpr float kAscent = 0.95f;
  static constexpr float kDescent = 0.25f;

  static Fonts& Get();
  /// Starts looking for the faces in the background, so that the first text need not wait for
  /// the system's whole list of fonts to be read.
  static void FindInBackground();
  Fonts();
  ~Fonts();

  /// Left to right, each character in the first font that has it.
  std::vector<ShapedGlyph> Shape(std::string_view text);
  /// A glyph's field takes a few milliseconds to draw: one made ahead is taken from there.
  DistanceField RenderField(GlyphId glyph);
  /// Once, for a window at rest: draws the fields of the letters, digits and signs that texts
  /// mostly hold off the main thread, but for those that `made` says are there already, so that
  /// a screen that opens has most of its words' fields ready.
  void RenderAhead(const std::function<bool(GlyphId)>& made);
  /// How many fields so made wait to be taken.
  size_t FieldsAhead();

 private:
  class Face;

  size_t FaceFor(char32_t character, char32_t next);
  /// Keeps what the background made, once it is done.
  void TakeFieldsAhead();

  std::vector<std::unique_ptr<Face>> faces_;
  /// The fields drawn ahead, and those still being drawn.
  struct Ahead;
  std::unique_ptr<Ahead> ahead_;
};

}  // namespace tresk
