/*
 * Turns a string into a row of child images, one per code point, and sizes them for the horizontal
 * layout group on the same object. `Update` compares the public fields with the values last shown,
 * and `OnTextChanged` then walks the text, takes a letter for each position from `LetterAt`, and
 * hands it to the subclass's `SetChar` for its sprite and preferred size. Letters outlive a
 * shorter text as inactive spares. `Awake` has to set up the row first, since pivots and spacing
 * are read from and written to it.
 */
#include "ui/labels/sprite_text.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"

namespace tresk::ui {
namespace {

float Widest(const List<Ref<Sprite>>& sprites) {
  float widest = 0;
  for (const Ref<Sprite>& sprite : sprites) {
    if (sprite) widest = std::max(widest, sprite->Size().x);
  }
  return widest;
}

}  // namespace

SpriteFontChar SpriteFont::GetCharSprite(char32_t c) {
  // Later changes to `sprites` do not reach a filled dictionary until `FillDictionary` is called
  // again.
  if (byCode_.IsEmpty()) FillDictionary();
  return byCode_.GetOr(static_cast<int>(c));
}

void SpriteFont::FillDictionary() {
  OrderedMap<int, SpriteFontChar> byCode;
  for (const SpriteFontChar& glyph : sprites) {
    if (glyph.sprite) byCode.Set(ParseInt(Split(glyph.sprite->Name(), '/').Last()), glyph);
  }
  // Built aside and moved in whole, so a name that fails to parse leaves the old dictionary as it
  // was.
  byCode_ = std::move(byCode);
}

float SpriteFont::GetMaxWidth() const { return Widest(sprites.Select(&SpriteFontChar::sprite)); }

char32_t SpriteFont::GetCharFromSpriteName(std::string_view name) {
  // "A__" gives 'A'; a name of underscores alone strips to nothing and stands for the underscore
  // itself.
  const std::u32string characters = ToCodePoints(Replace(name, "_", ""));
  return characters.empty() ? U'_' : characters.front();
}

void GlyphRow::Awake() {
  Clear();
  auto& row = GetNode().GetOrAdd<HorizontalLayoutGroup>();
  LinearLayout settings = row.Settings();
  settings.controlWidth = settings.controlHeight = true;
  settings.expandWidth = settings.expandHeight = false;
  row.Configure(settings);
}

void GlyphRow::Clear() {
  for (const Node& child : GetNode().Children()) child.DestroyNow();
  elements_.Clear();
}

Vector2 GlyphRow::GetPivot() const {
  return GetNode().Get<HorizontalLayoutGroup>()->ChildAlignment();
}

int GlyphRow::GetPadding() const { return RoundToInt(GetNode().Size().y * (1 - GetPivot().y) / 2); }

void GlyphRow::Update() {
  if (text != shownText_ || size != shownSize_) OnTextChanged();
}

void GlyphRow::OnTextChanged() {
  shownText_ = text;
  shownSize_ = size;
  if (text.empty()) return Clear();
  // Letters destroyed from outside go first, so that positions in the list match living objects.
  elements_.RemoveAll([](const SpriteLetter& letter) { return !letter.gameObject; });
  int count = 0;
  for (const char32_t c : ToCodePoints(text)) {
    const SpriteLetter& letter = LetterAt(count++);
    letter.gameObject.SetName(ToUtf8(c));
    letter.gameObject.SetPivot(GetPivot());
    letter.gameObject.SetActive(true);
    letter.image->GetNode().SetPivot(GetPivot());
    SetChar(letter, c);
    // A letter without a sprite stays active with its image off, and so keeps its width as a gap.
    letter.image->SetEnabled(!!letter.image->GetSprite());
  }
  for (const SpriteLetter& spare : elements_.Skip(count)) spare.gameObject.SetActive(false);
}

const GlyphRow::SpriteLetter& GlyphRow::LetterAt(int position) {
  if (position == elements_.Count()) {
    const Node letter = GetNode().AddChild("Letter");
    auto& image = letter.AddChild("_").Stretch().Add<Image>();
    image.SetType(ImageType::Simple);
    image.SetPreserveAspect(true);
    elements_.Add({letter, letter.Add<LayoutElement>(), image});
  }
  return elements_[position];
}

void SpriteText::Update() {
  emptyCharSize != shownEmptySize_ ? OnTextChanged() : GlyphRow::Update();
}

void SpriteText::OnTextChanged() {
  // Returns before the shown values are recorded, so `Update` keeps trying until a font is set.
  if (!font && !text.empty()) return;
  shownEmptySize_ = emptyCharSize;
  // `SetChar` raises this letter by letter, so it starts from zero and is read only after the row
  // is filled.
  largestScale_ = 0;
  GlyphRow::OnTextChanged();
  GetNode().Get<HorizontalLayoutGroup>()->SetSpacing(spacing * largestScale_);
}

float SpriteText::GetWidth(const Ref<Sprite>& s) const {
  if (!s) return size / emptyCharSize;
  // The smaller scale wins: at size 10 with a widest glyph of 50 it is 0.2, but a sprite 80 high
  // in a label 8 high gets 0.1.
  return s->Size().x * std::min(size / font->GetMaxWidth(), GetNode().Size().y / s->Size().y);
}

void SpriteText::SetChar(const SpriteLetter& letter, char32_t c) {
  const auto [sprite, offset] = font->GetCharSprite(c);
  letter.image->SetSprite(sprite);
  letter.layoutElement->SetPreferredWidth(GetWidth(nullptr));
  if (!sprite) return;
  const float scale = GetWidth(sprite) / sprite->Size().x;
  largestScale_ = std::max(largestScale_, scale);
  letter.layoutElement->SetPreferredHeight(scale * sprite->Size().y);
  // A space keeps the blank width set above even when the font has a sprite for it.
  if (c != ' ')
    letter.layoutElement->SetPreferredWidth(scale * (sprite->Size().x + offset.Horizontal()));
  letter.image->GetNode().SetOffsets(Vector2{offset.left, offset.bottom} * scale,
                                     Vector2{offset.right, offset.top} * -scale);
}

Ref<Sprite> Number::GetSprite(char32_t ch) const {
  // The place in this string is the index in `symbols`: '7' is 7, the point 10 and the comma 11.
  const std::size_t index = std::u32string_view(U"0123456789.,").find(ch);
  return index == std::u32string_view::npos ? nullptr
                                            : symbols.At(static_cast<int>(index)).ValueOrDefault();
}

float Number::GetMaxWidth() const { return Widest(symbols); }

float Number::GetWidth(const Ref<Sprite>& s) const {
  // At size 10 with a widest symbol of 50, one 30 wide takes 6, and a gap takes 5.
  return size * (s ? s->Size().x / GetMaxWidth() : 0.5f);
}

void Number::SetChar(const SpriteLetter& letter, char32_t c) {
  const Ref<Sprite> sprite = GetSprite(c);
  letter.image->SetSprite(sprite);
  letter.layoutElement->SetPreferredWidth(GetWidth(sprite));
  letter.layoutElement->SetFlexibleHeight(1);
}

}  // namespace tresk::ui
