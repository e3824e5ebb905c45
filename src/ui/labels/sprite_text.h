#pragma once

#include <string>

#include "platform/base/ordered_map.h"
#include "platform/engine/graphics/image.h"

namespace tresk {
class LayoutElement;
}

namespace tresk::ui {

struct SpriteFontChar {
  Ref<Sprite> sprite;
  /// Room around the glyph, at the sprite's own size.
  Insets offset;
};

/// Glyphs as pictures. Each sprite's name, after its last slash, is its character's decimal code;
/// any other name makes the first lookup throw `FormatError`.
class SpriteFont : public RefCounted {
 public:
  List<SpriteFontChar> sprites;

  /// Without a sprite when the font lacks the character.
  SpriteFontChar GetCharSprite(char32_t c);
  void FillDictionary();
  float GetMaxWidth() const;
  /// For sprites that are named after the character itself, padded with underscores.
  static char32_t GetCharFromSpriteName(std::string_view name);

 private:
  OrderedMap<int, SpriteFontChar> byCode_;
};

/// The base of the labels that show one picture for each character, in the row layout on their
/// object. They follow changes of their fields by themselves, and reuse their letters.
class GlyphRow : public Component {
 public:
  std::string text;
  /// The width of the widest glyph.
  float size = 10;

  void SetText(std::string value) { text = std::move(value); }
  void Clear();
  virtual void OnTextChanged();
  /// The row's alignment, which the letters take as their pivot.
  Vector2 GetPivot() const;
  int GetPadding() const;

  void Awake() override;
  void OnEnable() override { OnTextChanged(); }
  void Update() override;

 protected:
  struct SpriteLetter {
    Node gameObject;
    Handle<LayoutElement> layoutElement;
    Handle<Image> image;
  };

  /// Gives the letter its sprite, if there is one, and its size.
  virtual void SetChar(const SpriteLetter& letter, char32_t c) = 0;

 private:
  const SpriteLetter& LetterAt(int position);

  List<SpriteLetter> elements_;
  std::string shownText_;
  float shownSize_ = 0;
};

/// Any text, in a `SpriteFont`. A glyph that would be higher than the label shrinks.
class SpriteText : public GlyphRow {
 public:
  Ref<SpriteFont> font;
  /// Between glyphs, at the sprites' own size.
  float spacing = 0;
  /// A space, or a character that the font lacks, is `size` divided by this.
  float emptyCharSize = 2.5f;

  float GetWidth(const Ref<Sprite>& s) const;
  void OnTextChanged() override;

  void Update() override;

 private:
  void SetChar(const SpriteLetter& letter, char32_t c) override;

  float shownEmptySize_ = 0;
  float largestScale_ = 0;
};

/// A figure, from twelve sprites: the digits, the point and the comma.
class Number : public GlyphRow {
 public:
  List<Ref<Sprite>> symbols;

  static bool IsNumber(char32_t ch) { return ch >= '0' && ch <= '9'; }
  /// Empty for any other character, which leaves a gap.
  Ref<Sprite> GetSprite(char32_t ch) const;
  float GetWidth(const Ref<Sprite>& s) const;
  float GetMaxWidth() const;

 private:
  void SetChar(const SpriteLetter& letter, char32_t c) override;
};

}  // namespace tresk::ui
