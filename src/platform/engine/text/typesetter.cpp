/*
 * Turns a source string into styled cells once, then lays those cells out for each frame asked
 * about. Construction parses and shapes the runs, joins their plain text and marks where a line
 * may start; nothing changes the cells afterwards. Measuring, fitting and setting all break the
 * cells into lines first, so they agree on where lines end. Cells and line widths are in units of
 * the shaped size, and the frame's scale is applied only when they are compared with the frame or
 * drawn.
 */
#include "platform/engine/text/typesetter.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/base/static.h"
#include "platform/engine/graphics/mesh.h"
#include "platform/engine/graphics/owned.h"

namespace tresk {
namespace {

// In font sizes.
constexpr float kLineHeight = Fonts::kAscent + Fonts::kDescent;
constexpr float kRegularWeight = 0.012f;
constexpr float kBoldWeight = 0.032f;
constexpr float kItalicSlant = 0.2f;
constexpr float kRuleThickness = 0.07f;
// A rule's bottom edge relative to the baseline: with the thickness above, an underline at font
// size 100 spans from 17 to 10 below it.
constexpr float kUnderlineBottom = -0.17f;
constexpr float kStrikeBottom = 0.25f;
constexpr float kSpriteHeight = 1.05f;
constexpr float kSpriteBottom = -0.175f;
constexpr float kSpriteMargin = 0.04f;

/// Keeps a text that was given exactly its preferred size from wrapping on a rounding error.
constexpr float kSlack = 0.01f;

struct LineBreaker {
  UErrorCode status = U_ZERO_ERROR;
  Owned<UBreakIterator, ubrk_close> rules{ubrk_open(UBRK_LINE, "en", nullptr, 0, &status)};
};

ShapedGlyph InlineSprite(std::string_view name) {
  const Ref<Sprite> sprite = Sprite::Load(name);
  // Keeps the sprite's proportions at a fixed height: a 64 by 32 sprite is 2.1 font sizes wide and
  // advances 2.18 with both margins.
  const float width = kSpriteHeight * sprite->Size().x / sprite->Size().y;
  return {.advance = width + 2 * kSpriteMargin,
          .box = {kSpriteMargin, kSpriteBottom, width, kSpriteHeight},
          .picture = sprite};
}

float Weight(const RunStyle& style) { return style.bold ? kBoldWeight : kRegularWeight; }

/// From font sizes to units, with room for the thickened strokes.
ShapedGlyph AtSize(ShapedGlyph glyph, const RunStyle& style) {
  // Glyphs without an advance are left alone, so the extra stroke room neither gives them a width
  // nor shifts them. Half of the room goes before the ink: a regular advance of 0.5 at size 20
  // becomes (0.5 + 0.012) * 20 = 10.24.
  if (glyph.advance > 0 && !glyph.picture) {
    glyph.advance += Weight(style);
    glyph.box.x += Weight(style) / 2;
  }
  glyph.advance *= style.size;
  glyph.box = Affine::Scale({style.size, style.size}).Bounds(glyph.box);
  return glyph;
}

}  // namespace

Typesetter::Typesetter(std::string_view source, float fontSize, bool rich)
    : fontSize_(fontSize), sourceSize_(source.size()) {
  cells_.reserve(source.size());
  if (rich) {
    for (const TextRun& run : ParseRichText(source, fontSize)) AddRun(run);
  } else {
    AddRun({.text = source, .style = {.size = fontSize}});
  }
  MarkBreaks();
}

void Typesetter::AddRun(const TextRun& run) {
  std::string text(run.text);
  // One byte replaces one byte, so glyph offsets still match the run's text and its place in the
  // source.
  std::ranges::replace(text, '\t', ' ');
  const std::vector<ShapedGlyph> glyphs =
      run.sprite.empty() ? Fonts::Get().Shape(text) : std::vector{InlineSprite(run.sprite)};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const size_t byte = glyphs[i].byte;
    const auto first = static_cast<unsigned char>(text[byte]);
    // A control character, such as a newline, keeps its cell for the caret and the line break but
    // gets an empty glyph that takes no room.
    Cell cell{.glyph = first < ' ' ? ShapedGlyph{} : AtSize(glyphs[i], run.style),
              .source = run.source + byte,
              .style = styles_.size(),
              .startsCharacter = i == 0 || byte != glyphs[i - 1].byte,
              .blank = first <= ' ',
              .endsLine = first == '\n'};
    // From here on the offset counts from the start of the whole plain text, which is what the
    // break search compares with. It has to be set before this run's text is appended below.
    cell.glyph.byte = plain_.size() + byte;
    cells_.push_back(std::move(cell));
  }
  // The cells above already hold this index, so exactly one style must be added per run, after its
  // cells.
  styles_.push_back(run.style);
  plain_ += run.text;
}

// Walks the line boundaries and the cells side by side, both as byte offsets into the joined plain
// text, so a break can be judged across runs. Once the boundaries run out, no later cell may start
// a line.
void Typesetter::MarkBreaks() {
  UBreakIterator* rules = Singleton<LineBreaker>().rules.get();
  UErrorCode status = U_ZERO_ERROR;
  const Owned<UText, utext_close> text(
      utext_openUTF8(nullptr, plain_.data(), std::ssize(plain_), &status));
  ubrk_setUText(rules, text.get(), &status);
  int boundary = 0;
  for (Cell& cell : cells_) {
    const auto byte = static_cast<int>(cell.glyph.byte);
    while (boundary != UBRK_DONE && boundary < byte) boundary = ubrk_next(rules);
    // Several glyphs can share one character's offset; only the first may open a line, which keeps
    // the character whole.
    cell.mayStartLine = cell.startsCharacter && boundary == byte;
  }
}

Vector2 Typesetter::Measure(const TextFrame& frame) const {
  return cells_.empty() ? Vector2{} : Extent(BreakLines(frame), frame);
}

bool Typesetter::Fits(const TextFrame& frame) const {
  const std::vector<Line> lines = BreakLines(frame);
  const Vector2 extent = Extent(lines, frame);
  return extent.x <= frame.rect.width + kSlack && extent.y <= frame.rect.height + kSlack &&
         std::ranges::none_of(lines, &Line::breaksWord);
}

TextBlock Typesetter::Set(const TextFrame& frame) const {
  const std::vector<Line> all = BreakLines(frame);
  const bool cuts = frame.overflow != TextOverflow::Overflow;
  const auto tooTall = [&](std::span<const Line> lines) {
    return Extent(lines, frame).y > frame.rect.height + kSlack;
  };
  // Drops lines from the end until the rest fits the height, but keeps one even if that is too
  // tall. With a height of 50 and three lines of 20 at normal spacing, two remain.
  std::span<const Line> lines = all;
  while (cuts && lines.size() > 1 && tooTall(lines)) lines = lines.first(lines.size() - 1);

  TextBlock block{.lineCount = static_cast<int>(lines.size()), .scale = frame.scale};
  block.quads.reserve(cells_.size());
  block.carets.reserve(cells_.size() + 1);
  // Judged on all the lines, so a text that was cut to fit still reports that it overflows.
  block.overflows = !cells_.empty() && tooTall(all);
  const float spare = frame.rect.height - Extent(lines, frame).y;
  // Alignment 1 puts the text at the top of the frame and 0 at the bottom. With 60 to spare and
  // 0.5, it starts 30 below the top.
  float top = frame.rect.YMax() - spare * (1 - frame.alignment.y);
  for (const Line& line : lines) {
    const float size = line.size * frame.scale;
    const float baseline = top - size * Fonts::kAscent;
    const bool tooWide = line.width * frame.scale > frame.rect.width + kSlack;
    const bool losesRest = &line == &lines.back() && lines.size() < all.size();
    // A word cut in two does not fit its line either.
    block.overflows |= tooWide || line.breaksWord;
    // The last line kept is shortened even when it fits its width, since an ellipsis must show
    // that lines after it were dropped.
    if (cuts && (tooWide || losesRest)) {
      SetLine(Shorten(line, frame), size, baseline, frame, block);
    } else {
      SetLine({cells_.data() + line.begin, line.end - line.begin}, size, baseline, frame, block);
    }
    // The caret after a line's last cell is the next line's first, unless this is the last line.
    if (&line != &lines.back()) block.carets.pop_back();
    top -= size * kLineHeight * frame.lineSpacing;
  }
  return block;
}

std::vector<Typesetter::Line> Typesetter::BreakLines(const TextFrame& frame) const {
  // Brings the frame's width into the cells' units: 200 wide at a scale of 0.5 leaves room for
  // about 400.
  const float room = frame.wrap ? (frame.rect.width + kSlack) / frame.scale : INFINITY;
  std::vector<Line> lines;
  size_t next = 0;
  while (next < cells_.size()) next = lines.emplace_back(TakeLine(next, room)).end;
  // An empty text, or one that ends with a newline, has one more empty line for the caret to stand
  // on.
  if (cells_.empty() || cells_.back().endsLine) lines.push_back(MakeLine(next, next));
  return lines;
}

// Takes cells until one passes the room, then goes back to the last place where a line may start.
// With room for 50 and advances of 10, "hello world" passes it at the "w", and the line ends after
// the space.
Typesetter::Line Typesetter::TakeLine(size_t begin, float room) const {
  size_t wordStart = begin;
  float pen = 0;
  for (size_t i = begin; i < cells_.size(); ++i) {
    const Cell& cell = cells_[i];
    if (cell.endsLine) return MakeLine(begin, i + 1);
    if (cell.mayStartLine) wordStart = i;
    pen += cell.glyph.advance;
    // Blanks may hang over the edge, and a character's further glyphs stay with its first. The
    // first cell is taken however wide it is; otherwise the line would be empty and the caller's
    // loop would never move on.
    if (pen <= room || cell.blank || !cell.startsCharacter || i == begin) continue;
    if (wordStart > begin) return MakeLine(begin, wordStart);
    Line line = MakeLine(begin, i);
    line.breaksWord = true;
    return line;
  }
  return MakeLine(begin, cells_.size());
}

Typesetter::Line Typesetter::MakeLine(size_t begin, size_t end) const {
  const std::span<const Cell> cells(cells_.data() + begin, end - begin);
  // An empty line has no cell to take a size from, so it gets the base font size.
  Line line{begin, end, InkWidth(cells), cells.empty() ? fontSize_ : 0};
  for (const Cell& cell : cells) line.size = std::max(line.size, styles_[cell.style].size);
  return line;
}

// Returns a copy of the line's cells cut to leave room for a closing cell, which is an ellipsis
// or, in the other cutting mode, an empty glyph.
std::vector<Typesetter::Cell> Typesetter::Shorten(const Line& line, const TextFrame& frame) const {
  std::vector<Cell> kept(cells_.data() + line.begin, cells_.data() + line.end);
  if (kept.empty()) return kept;
  Cell dots{.source = sourceSize_, .style = kept.back().style};
  if (frame.overflow == TextOverflow::Ellipsis) {
    dots.glyph = AtSize(Fonts::Get().Shape("…").front(), styles_[dots.style]);
  }
  // How much must go, closing cell included. Six cells of 10 and an ellipsis of 10 in a room of 50
  // are about 20 over, so two cells are dropped.
  float excess = dots.glyph.advance - (frame.rect.width + kSlack) / frame.scale;
  for (const Cell& cell : kept) excess += cell.glyph.advance;
  // Blanks at the end go even when there is room, so the ellipsis follows ink. If nothing is left,
  // the closing cell stands alone.
  for (; !kept.empty() && (excess > 0 || kept.back().blank); kept.pop_back()) {
    excess -= kept.back().glyph.advance;
  }
  kept.push_back(std::move(dots));
  return kept;
}

void Typesetter::SetLine(std::span<const Cell> cells, float size, float baseline,
                         const TextFrame& frame, TextBlock& block) const {
  const auto ownAlignment = cells.empty() ? std::nullopt : styles_[cells[0].style].alignment;
  const float width = InkWidth(cells) * frame.scale;
  // A run's own alignment at the start of the line wins over the frame's. A line of 120 in a frame
  // of 200 starts 40 in at 0.5.
  float pen = frame.rect.x + (frame.rect.width - width) * ownAlignment.value_or(frame.alignment.x);
  const Rect box{pen, baseline - size * Fonts::kDescent, width, size * kLineHeight};
  // No carets yet means this is the first line, whose box must not be joined with the default
  // bounds.
  block.bounds = block.carets.empty() ? box : block.bounds.Union(box);
  for (const Cell& cell : cells) {
    if (cell.startsCharacter) block.carets.push_back({cell.source, {pen, box.y, 0, box.height}});
    AddQuads(cell, {pen, baseline}, frame.scale, block);
    pen += cell.glyph.advance * frame.scale;
  }
  block.carets.push_back({sourceSize_, {pen, box.y, 0, box.height}});
}

void Typesetter::AddQuads(const Cell& cell, Vector2 pen, float scale, TextBlock& block) const {
  const RunStyle& style = styles_[cell.style];
  const ShapedGlyph& glyph = cell.glyph;
  const auto add = [&](const Rect& box, float slant) -> GlyphQuad& {
    GlyphQuad quad{.corners = Corners(box),
                   .baseline = pen.y,
                   .color = style.color.value_or(Color::White()),
                   .ownColor = style.color.has_value(),
                   .fontSize = style.size * scale,
                   .weight = Weight(style)};
    quad.color.a *= style.alpha;
    // The slant shifts a corner by its height above the baseline: at 0.2 and a scale of 1, a
    // corner 10 up moves 2 to the right.
    const Affine place{{scale, 0}, {slant * scale, scale}, pen};
    for (Vector2& corner : quad.corners) corner = place.Apply(corner);
    // The reference lasts only until another quad is added, so callers fill in the rest at once.
    return block.quads.emplace_back(std::move(quad));
  };
  const auto addRule = [&](float bottom) {
    // As wide as the advance rather than the ink, so the rules of neighbouring cells meet, also
    // under spaces.
    add({0, bottom * style.size, glyph.advance, kRuleThickness * style.size}, 0);
  };

  if (glyph.picture) {
    GlyphQuad& quad = add(glyph.box, 0);
    quad.sprite = glyph.picture;
    // A picture takes only the run's alpha and is not tinted by its colour.
    quad.color = Color::White().WithAlpha(style.alpha);
    quad.ownColor = true;
  } else if (!glyph.box.IsEmpty()) {
    add(glyph.box, style.italic ? kItalicSlant : 0).glyph = glyph.id;
  }
  if (style.underline) addRule(kUnderlineBottom);
  if (style.strike) addRule(kStrikeBottom);
}

float Typesetter::InkWidth(std::span<const Cell> cells) {
  float pen = 0;
  float width = 0;
  for (const Cell& cell : cells) {
    pen += cell.glyph.advance;
    if (!cell.blank) width = pen;
  }
  return width;
}

Vector2 Typesetter::Extent(std::span<const Line> lines, const TextFrame& frame) {
  Vector2 extent;
  for (const Line& line : lines) {
    extent.x = std::max(extent.x, line.width);
    // Spacing counts between lines and not after the last: two lines of 20 at a spacing of 1.5 are
    // 30 + 20 = 50 tall.
    extent.y += line.size * kLineHeight * (&line == &lines.back() ? 1 : frame.lineSpacing);
  }
  return extent * frame.scale;
}

}  // namespace tresk
