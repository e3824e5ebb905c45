/*
 * Turns text into placed glyphs, and glyphs into distance fields or emoji pictures. Fontconfig
 * finds one file for each wanted face, HarfBuzz lays out each run of text with the face that
 * `FaceFor` picks, and FreeType draws a letter's field when it is asked for. Two slow steps can go
 * ahead in the background: the search for fonts, if started before the first `Fonts::Get`, and the
 * fields of common characters. Glyph ids carry their face's number, which is how a field asked for
 * later finds its font again.
 */
#include "platform/engine/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/background.h"
#include "platform/base/saturate.h"
#include "platform/base/shared_library.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/owned.h"
#include "platform/engine/graphics/picture_aside.h"

namespace tresk {
namespace {

// In order of preference. The positions are also the face numbers within glyph ids, and the two
// constants below must follow any change of order.
constexpr const char* kFaceNames[] = {"Quicksand:bold", "DejaVu Sans:bold", "Noto Color Emoji"};
constexpr size_t kFallbackFace = 1;
constexpr size_t kEmojiFace = 2;
// A glyph id holds the face's number above this bit and the glyph's index in that face below it:
// glyph 36 of face 1 is 0x1000024.
constexpr int kFaceShift = 24;

// In ems from the pen's place on the baseline, the same for every emoji, whatever the font says.
constexpr Rect kEmojiBox{0.03f, -0.17f, 1.1f, 1.04f};
constexpr Vector2 kEmojiPixels{136, 128};

// The zero-width joiner, which binds several emoji into one.
constexpr char32_t kJoiner = 0x200D;
// Variation selector 16, which asks for the character before it to be shown as a color emoji.
constexpr char32_t kEmojiSelector = 0xFE0F;
// The enclosing keycap, which follows a digit or a sign.
constexpr char32_t kKeycap = 0x20E3;

/// The libraries that find, lay out and draw the letters, opened with the first text rather than
/// linked to the game: they bring a dozen libraries more, and the first window has no text.
struct TextLibraries {
  TextLibraries() {
    const SharedLibrary fontconfig("libfontconfig.so.1");
    const SharedLibrary freetype("libfreetype.so.6");
    const SharedLibrary harfbuzz("libharfbuzz.so.0");
    // The chain stops at the first function that is missing, and `complete` then stays false. A
    // function newly called through `Text()` needs a line here as well as a member, or its pointer
    // stays null.
    complete = fontconfig.Bind(FcInitLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
               fontconfig.Bind(FcConfigDestroy, "FcConfigDestroy") &&
               fontconfig.Bind(FcNameParse, "FcNameParse") &&
               fontconfig.Bind(FcConfigSubstitute, "FcConfigSubstitute") &&
               fontconfig.Bind(FcDefaultSubstitute, "FcDefaultSubstitute") &&
               fontconfig.Bind(FcFontMatch, "FcFontMatch") &&
               fontconfig.Bind(FcPatternGetString, "FcPatternGetString") &&
               fontconfig.Bind(FcPatternGetInteger, "FcPatternGetInteger") &&
               fontconfig.Bind(FcPatternDestroy, "FcPatternDestroy") &&
               freetype.Bind(FT_Init_FreeType, "FT_Init_FreeType") &&
               freetype.Bind(FT_Done_FreeType, "FT_Done_FreeType") &&
               freetype.Bind(FT_Property_Set, "FT_Property_Set") &&
               freetype.Bind(FT_New_Face, "FT_New_Face") &&
               freetype.Bind(FT_Set_Pixel_Sizes, "FT_Set_Pixel_Sizes") &&
               freetype.Bind(FT_Load_Glyph, "FT_Load_Glyph") &&
               freetype.Bind(FT_Render_Glyph, "FT_Render_Glyph") &&
               harfbuzz.Bind(hb_blob_create_from_file, "hb_blob_create_from_file") &&
               harfbuzz.Bind(hb_blob_get_data, "hb_blob_get_data") &&
               harfbuzz.Bind(hb_blob_get_length, "hb_blob_get_length") &&
               harfbuzz.Bind(hb_blob_destroy, "hb_blob_destroy") &&
               harfbuzz.Bind(hb_face_create, "hb_face_create") &&
               harfbuzz.Bind(hb_face_get_upem, "hb_face_get_upem") &&
               harfbuzz.Bind(hb_face_destroy, "hb_face_destroy") &&
               harfbuzz.Bind(hb_font_create, "hb_font_create") &&
               harfbuzz.Bind(hb_font_destroy, "hb_font_destroy") &&
               harfbuzz.Bind(hb_font_get_nominal_glyph, "hb_font_get_nominal_glyph") &&
               harfbuzz.Bind(hb_font_get_glyph_extents, "hb_font_get_glyph_extents") &&
               harfbuzz.Bind(hb_ot_color_has_png, "hb_ot_color_has_png") &&
               harfbuzz.Bind(hb_ot_color_glyph_reference_png, "hb_ot_color_glyph_reference_png") &&
               harfbuzz.Bind(hb_buffer_create, "hb_buffer_create") &&
               harfbuzz.Bind(hb_buffer_destroy, "hb_buffer_destroy") &&
               harfbuzz.Bind(hb_buffer_clear_contents, "hb_buffer_clear_contents") &&
               harfbuzz.Bind(hb_buffer_add_utf8, "hb_buffer_add_utf8") &&
               harfbuzz.Bind(hb_buffer_set_direction, "hb_buffer_set_direction") &&
               harfbuzz.Bind(hb_buffer_set_script, "hb_buffer_set_script") &&
               harfbuzz.Bind(hb_shape, "hb_shape") &&
               harfbuzz.Bind(hb_buffer_get_glyph_infos, "hb_buffer_get_glyph_infos") &&
               harfbuzz.Bind(hb_buffer_get_glyph_positions, "hb_buffer_get_glyph_positions");
  }

  bool complete = false;
  // Each member hides the library's function of the same name, so the type must be taken from the
  // global one, with `::`.
  decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
  decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;
  decltype(&::FcNameParse) FcNameParse = nullptr;
  decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FcFontMatch = nullptr;
  decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
  decltype(&::FcPatternGetInteger) FcPatternGetInteger = nullptr;
  decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
  decltype(&::FT_Init_FreeType) FT_Init_FreeType = nullptr;
  decltype(&::FT_Done_FreeType) FT_Done_FreeType = nullptr;
  decltype(&::FT_Property_Set) FT_Property_Set = nullptr;
  decltype(&::FT_New_Face) FT_New_Face = nullptr;
  decltype(&::FT_Set_Pixel_Sizes) FT_Set_Pixel_Sizes = nullptr;
  decltype(&::FT_Load_Glyph) FT_Load_Glyph = nullptr;
  decltype(&::FT_Render_Glyph) FT_Render_Glyph = nullptr;
  decltype(&::hb_blob_create_from_file) hb_blob_create_from_file = nullptr;
  decltype(&::hb_blob_get_data) hb_blob_get_data = nullptr;
  decltype(&::hb_blob_get_length) hb_blob_get_length = nullptr;
  decltype(&::hb_blob_destroy) hb_blob_destroy = nullptr;
  decltype(&::hb_face_create) hb_face_create = nullptr;
  decltype(&::hb_face_get_upem) hb_face_get_upem = nullptr;
  decltype(&::hb_face_destroy) hb_face_destroy = nullptr;
  decltype(&::hb_font_create) hb_font_create = nullptr;
  decltype(&::hb_font_destroy) hb_font_destroy = nullptr;
  decltype(&::hb_font_get_nominal_glyph) hb_font_get_nominal_glyph = nullptr;
  decltype(&::hb_font_get_glyph_extents) hb_font_get_glyph_extents = nullptr;
  decltype(&::hb_ot_color_has_png) hb_ot_color_has_png = nullptr;
  decltype(&::hb_ot_color_glyph_reference_png) hb_ot_color_glyph_reference_png = nullptr;
  decltype(&::hb_buffer_create) hb_buffer_create = nullptr;
  decltype(&::hb_buffer_destroy) hb_buffer_destroy = nullptr;
  decltype(&::hb_buffer_clear_contents) hb_buffer_clear_contents = nullptr;
  decltype(&::hb_buffer_add_utf8) hb_buffer_add_utf8 = nullptr;
  decltype(&::hb_buffer_set_direction) hb_buffer_set_direction = nullptr;
  decltype(&::hb_buffer_set_script) hb_buffer_set_script = nullptr;
  decltype(&::hb_shape) hb_shape = nullptr;
  decltype(&::hb_buffer_get_glyph_infos) hb_buffer_get_glyph_infos = nullptr;
  decltype(&::hb_buffer_get_glyph_positions) hb_buffer_get_glyph_positions = nullptr;
};

// The first call opens the libraries. If one of them or a function is missing, this and every
// later call throws, so no null pointer is called.
const TextLibraries& Text() {
  const TextLibraries& libraries = Singleton<TextLibraries>();
  if (!libraries.complete) throw InvalidOperationError("Cannot open the libraries of text");
  return libraries;
}

// One file may hold several faces, as a font collection does; `index` says which.
struct FontFile {
  std::string path;
  int index = 0;
};

// Fontconfig answers with the closest font it has, not necessarily the one named, so this fails
// only when there is nothing at all to offer.
FontFile Locate(FcConfig* installed, const char* name) {
  using Pattern = OwnedFromOpened<FcPattern, ::FcPatternDestroy>;
  const Pattern wanted(Text().FcNameParse(reinterpret_cast<const FcChar8*>(name)),
                       Text().FcPatternDestroy);
  // Fontconfig needs both substitutions before a match: the first applies the system's rules and
  // aliases, the second fills in what the pattern leaves open.
  Text().FcConfigSubstitute(installed, wanted.get(), FcMatchPattern);
  Text().FcDefaultSubstitute(wanted.get());
  FcResult result{};
  const Pattern match(Text().FcFontMatch(installed, wanted.get(), &result),
                      Text().FcPatternDestroy);
  FcChar8* path = nullptr;
  if (!match || Text().FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    throw InvalidOperationError("No font is installed");
  }
  // The path belongs to `match`, so it is copied while that still lives.
  FontFile file{reinterpret_cast<const char*>(path)};
  // Without an index in the pattern, it stays 0, the file's first face.
  Text().FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
  return file;
}

/// Reads the system's whole list of fonts, which takes a while.
std::vector<FontFile> LocateFaces() {
  // A configuration of its own, released at the end, rather than the process's current one.
  const OwnedFromOpened<FcConfig, ::FcConfigDestroy> installed(Text().FcInitLoadConfigAndFonts(),
                                                               Text().FcConfigDestroy);
  std::vector<FontFile> files;
  for (const char* name : kFaceNames) files.push_back(Locate(installed.get(), name));
  return files;
}

// Empty unless `Fonts::FindInBackground` was called. The constructor of `Fonts` takes its result
// from here.
const Static<Optional<Task<std::vector<FontFile>>>> search;

/// The characters that the game's texts mostly hold, in both its languages: their fields are made
/// ahead, off the main thread, so that a screen's new words do not wait for them.
constexpr std::u32string_view kCommonCharacters =
    U"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
    U"{|}~\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9\u00C0\u00C8\u00C9\u00CC\u00D2\u00D9\u20AC"
    U"\u2019\u201C\u201D\u2013\u2014\u2026\u00B7\u00D7";

/// What a thread of its own needs to draw a glyph's field.
struct FieldToMake {
  // The key under which the finished field is kept until `Fonts::RenderField` asks for it.
  GlyphId id = GlyphId::None;
  hb_codepoint_t index = 0;  // in its face
  Rect box;                  // in whole pixels of the field
};

/// A font's own rasterizer, at the fields' size: a thread that draws fields needs one of its own.
class Rasterizer {
 public:
  explicit Rasterizer(const FontFile& file) {
    FT_Library library = nullptr;
    Text().FT_Init_FreeType(&library);
    // Owned from here on, so that the throw below still releases it.
    library_.reset(library);
    // "bsdf" is FreeType's module that makes fields from bitmaps. Its spread must equal the margin
    // that `FieldBox` leaves around the ink, or the field would be cut off or fall short of its
    // box.
    Text().FT_Property_Set(library, "bsdf", "spread", &DistanceField::kSpread);
    if (Text().FT_New_Face(library, file.path.c_str(), file.index, &face_) != 0) {
      throw InvalidOperationError("Cannot read the font " + file.path);
    }
    // A width of 0 means the same as the height.
    Text().FT_Set_Pixel_Sizes(face_, 0, DistanceField::kSize);
  }

  /// The glyph's field over `box`, in whole pixels of the field.
  DistanceField Field(hb_codepoint_t glyph, Rect box) const {
    DistanceField field{SaturateToInt(box.width), SaturateToInt(box.height), {}};
    // All zero to begin with, which is how FreeType marks what lies far outside a letter.
    field.values.resize(static_cast<size_t>(field.width) * field.height);
    // Going by way of a plain bitmap is several times faster, and copes with crossing strokes.
    if (Text().FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        Text().FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_SDF) != 0) {
      // A glyph that cannot be drawn gives a blank field of the full size.
      return field;
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    // Where the bitmap's corner falls in the field. FreeType measures `bitmap_top` upwards from
    // the baseline while rows run downwards, hence the subtraction from the box's top. With box.x
    // at -6 and bitmap_left at -5, the bitmap starts in column 1; with the box's top at 40 and
    // bitmap_top at 38, in row 2.
    const int left = face_->glyph->bitmap_left - SaturateToInt(box.x);
    const int top = SaturateToInt(box.YMax()) - face_->glyph->bitmap_top;
    const int right = std::min(field.width, left + static_cast<int>(bitmap.width));
    const int bottom = std::min(field.height, top + static_cast<int>(bitmap.rows));
    // Only the part that both share is copied, so a bitmap that is larger than the box or juts out
    // of it cannot write outside the field.
    for (int y = std::max(top, 0); y < bottom; ++y) {
      for (int x = std::max(left, 0); x < right; ++x) {
        // Rows of the bitmap are `pitch` bytes apart, which may be more than its width.
        field.values[y * field.width + x] = bitmap.buffer[(y - top) * bitmap.pitch + x - left];
      }
    }
    return field;
  }

 private:
  OwnedFromOpened<FT_LibraryRec_, ::FT_Done_FreeType> library_{nullptr, Text().FT_Done_FreeType};
  FT_Face face_ = nullptr;  // the library owns it
};

/// Reads the character at `position` and moves past it; 0 at the end.
char32_t NextCharacter(std::string_view text, size_t& position) {
  // The 0 lets a caller look past the last character without a check of its own.
  if (position >= text.size()) return 0;
  UChar32 character = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Malformed bytes are read as U+FFFD, and the position always moves on, so a loop over any text
  // ends.
  U8_NEXT_OR_FFFD(bytes, position, text.size(), character);
  return static_cast<char32_t>(character);
}

// No ASCII character has any of the properties asked for in this file, so the usual letters skip
// the lookup.
bool Is(char32_t character, UProperty property) {
  return character > 0x7F && u_hasBinaryProperty(static_cast<UChar32>(character), property);
}

/// The font holds each emoji as a PNG file, which is decoded only when it is drawn.
class EmojiSprite final : public Sprite {
 public:
  // Takes over the caller's reference to the blob and releases it with the sprite.
  explicit EmojiSprite(hb_blob_t* png)
      : Sprite("emoji", kEmojiPixels), png_(png, Text().hb_blob_destroy) {}

  Bitmap Rasterize(int width, int height) const override { return Draw(Png(), width, height); }

  /// Off the main thread, from a copy of the file: a screen's few emoji each take some half a
  /// millisecond to decode and scale.
  std::shared_ptr<PictureAside> RasterizeAside(int width, int height) const override {
    // The copy lets the work go on even if the sprite and its blob are released meanwhile.
    return PictureAside::Run(
        [png = std::string(Png()), width, height] { return Draw(png, width, height); });
  }

 private:
  static Bitmap Draw(std::string_view png, int width, int height) {
    // A picture that cannot be decoded becomes a blank one of the size asked for, rather than an
    // error in the middle of drawing.
    return Bitmap::Decode(png).value_or(Bitmap(1, 1)).Scaled(width, height);
  }

  std::string_view Png() const {
    unsigned size = 0;
    const char* bytes = Text().hb_blob_get_data(png_.get(), &size);
    return {bytes, size};
  }

  OwnedFromOpened<hb_blob_t, ::hb_blob_destroy> png_;
};

}  // namespace

// One font. HarfBuzz does its layout and measuring on the caller's thread; FreeType is opened only
// if a field has to be drawn here. Sizes leave it in ems, so that the same glyph serves text of
// every size.
class Fonts::Face {
 public:
  Face(size_t number, FontFile file) : number_(number), file_(std::move(file)) {
    const OwnedFromOpened<hb_blob_t, ::hb_blob_destroy> blob(
        Text().hb_blob_create_from_file(file_.path.c_str()), Text().hb_blob_destroy);
    const OwnedFromOpened<hb_face_t, ::hb_face_destroy> face(
        Text().hb_face_create(blob.get(), file_.index), Text().hb_face_destroy);
    // The font keeps its own reference to the face, and the face to the blob, so both locals may
    // go at the end.
    font_.reset(Text().hb_font_create(face.get()));
    // HarfBuzz gives positions in the font's own units unless a scale is set, and none is;
    // dividing by this turns them into ems.
    unitsPerEm_ = static_cast<float>(Text().hb_face_get_upem(face.get()));
    hasPictures_ = Text().hb_ot_color_has_png(face.get());
  }

  bool Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return Text().hb_font_get_nominal_glyph(font_.get(), character, &glyph);
  }

  // Lays out the bytes from `begin` to `end` and appends their glyphs. HarfBuzz is given the whole
  // text with the range, so it sees the neighbors of the run, and its clusters count bytes from
  // the start of the text, not of the run.
  void Shape(std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) {
    // Letters stay apart, so that each has a quad and a caret of its own.
    static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};
    hb_buffer_t* buffer = buffer_.get();
    // The buffer is used again for each run. Clearing it also forgets direction and script, so
    // they are set anew every time.
    Text().hb_buffer_clear_contents(buffer);
    Text().hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                              static_cast<unsigned>(begin), static_cast<int>(end - begin));
    Text().hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    Text().hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    // The feature is passed only to fonts of letters; a font of pictures keeps all its default
    // substitutions, which may join a sequence into one glyph.
    Text().hb_shape(font_.get(), buffer, &kNoLigatures, hasPictures_ ? 0 : 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = Text().hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = Text().hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      // A copy, because the offsets below belong to this one place and must not build up in the
      // cached description.
      ShapedGlyph glyph = Describe(infos[i].codepoint);
      glyph.byte = infos[i].cluster;
      // A picture keeps the box and advance that `Describe` gave it.
      if (!glyph.picture) {
        glyph.advance = InEms(positions[i].x_advance);
        glyph.box.x += InEms(positions[i].x_offset);
        glyph.box.y += InEms(positions[i].y_offset);
      }
      glyphs.push_back(std::move(glyph));
    }
  }

  DistanceField RenderField(hb_codepoint_t glyph) {
    // Opened at the first field that was not made ahead, and then kept.
    if (!rasterizer_) rasterizer_.emplace(file_);
    return rasterizer_->Field(glyph, FieldBox(glyph));
  }

  /// What a thread of its own needs to draw the field of the glyph.
  std::optional<FieldToMake> ToMake(char32_t character) const {
    // Nothing for a font of pictures, which has no fields, nor for a character that the font
    // lacks.
    hb_codepoint_t index = 0;
    if (hasPictures_ || !Text().hb_font_get_nominal_glyph(font_.get(), character, &index)) {
      return {};
    }
    // The id must be built as in `Describe`, or a field made ahead would never be found.
    return FieldToMake{static_cast<GlyphId>(number_ << kFaceShift | index), index, FieldBox(index)};
  }
  const FontFile& File() const { return file_; }

 private:
  float InEms(hb_position_t units) const { return static_cast<float>(units) / unitsPerEm_; }

  /// In whole pixels of the distance field.
  Rect FieldBox(hb_codepoint_t glyph) const {
    hb_glyph_extents_t ink{};
    // A glyph without ink, such as a space, gets an empty box and no margin.
    if (!Text().hb_font_get_glyph_extents(font_.get(), glyph, &ink) || ink.width == 0) return {};
    // Low edges are rounded down and high ones up, so that no ink is cut off.
    const auto below = [&](hb_position_t units) {
      return std::floor(InEms(units) * DistanceField::kSize);
    };
    const auto above = [&](hb_position_t units) {
      return std::ceil(InEms(units) * DistanceField::kSize);
    };
    // HarfBuzz measures from the top of the ink, with a negative height: a y_bearing of 700 and a
    // height of -710 put the bottom at -10 units. The margin is added after the rounding, so the
    // box stays in whole pixels.
    return Rect::FromMinMax({below(ink.x_bearing), below(ink.y_bearing + ink.height)},
                            {above(ink.x_bearing + ink.width), above(ink.y_bearing)})
        .Expanded(DistanceField::kSpread);
  }

  // Worked out once for each glyph and then kept. The map's elements stay in place as it grows, so
  // the reference stays good. In a font of pictures, a glyph without one stays as it was made,
  // with neither box nor advance set here.
  const ShapedGlyph& Describe(hb_codepoint_t index) {
    const auto [entry, isNew] = described_.try_emplace(index);
    ShapedGlyph& glyph = entry->second;
    if (!isNew) return glyph;
    if (!hasPictures_) {
      const Rect box = FieldBox(index);
      // Back from the field's pixels to ems, with the rounding and the margin kept, so that the
      // quad covers exactly the field that is drawn for it.
      glyph.box =
          Rect::FromMinMax(box.Min() / DistanceField::kSize, box.Max() / DistanceField::kSize);
      glyph.id = static_cast<GlyphId>(number_ << kFaceShift | index);
    } else if (hb_blob_t* png = Text().hb_ot_color_glyph_reference_png(font_.get(), index);
               Text().hb_blob_get_length(png) > 0) {
      glyph.picture = MakeRef<EmojiSprite>(png);
      glyph.box = kEmojiBox;
      // The gap on the left is repeated on the right: 0.03 + 1.1 + 0.03 = 1.16 ems.
      glyph.advance = kEmojiBox.XMax() + kEmojiBox.x;
    }
    return glyph;
  }

  size_t number_;
  FontFile file_;
  OwnedFromOpened<hb_font_t, ::hb_font_destroy> font_{nullptr, Text().hb_font_destroy};
  OwnedFromOpened<hb_buffer_t, ::hb_buffer_destroy> buffer_{Text().hb_buffer_create(),
                                                            Text().hb_buffer_destroy};
  float unitsPerEm_ = 1;
  bool hasPictures_ = false;
  std::unordered_map<hb_codepoint_t, ShapedGlyph> described_;
  std::optional<Rasterizer> rasterizer_;
};

Fonts& Fonts::Get() { return Singleton<Fonts>(); }

// Of use only before the first `Get`, since the constructor is what reads the result. Another call
// while a search is there does nothing.
void Fonts::FindInBackground() {
  if (!*search) search->Emplace(Background::RunWithoutChance(&LocateFaces));
}

// Fields pass from `making` to `made` once the whole batch is finished. `started` is never
// cleared, so there is one batch at most.
struct Fonts::Ahead {
  Optional<Task<std::unordered_map<GlyphId, DistanceField>>> making;
  std::unordered_map<GlyphId, DistanceField> made;
  bool started = false;
};

Fonts::Fonts() : ahead_(std::make_unique<Ahead>()) {
  const auto& found = *search;
  // Unless the search has ended well: one that failed fails again here, and says why.
  const std::vector<FontFile> files =
      found && found->IsCompletedSuccessfully() ? found->Result() : LocateFaces();
  // The number given to each face is its place in `faces_`, as the ids and the constants above
  // expect.
  for (const FontFile& file : files) faces_.push_back(std::make_unique<Face>(faces_.size(), file));
}

// Defined here, where `Face` and `Ahead` are complete types, as their owning pointers need.
Fonts::~Fonts() = default;

// Cuts the text into runs that share a face and has each shaped by it. For "Hi" and a four-byte
// emoji, the change of face at byte 2 shapes bytes 0 to 2 with the letters' face, and the call
// after the loop shapes bytes 2 to 6 with the emoji face.
std::vector<ShapedGlyph> Fonts::Shape(std::string_view text) {
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(text.size());
  size_t runStart = 0;
  size_t runFace = 0;
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    const char32_t character = NextCharacter(text, position);
    // Joiners, accents and selectors stay in the run of the character before them; a change of
    // face there would tear the sequence apart. At the very start there is nothing to join, so
    // they choose a face like any other.
    if (start > 0 && (character == kJoiner || Is(character, UCHAR_GRAPHEME_EXTEND))) continue;
    // A second position, so that looking at the next character does not consume it.
    size_t ahead = position;
    const size_t face = FaceFor(character, NextCharacter(text, ahead));
    if (face == runFace) continue;
    // Nothing to shape yet when the first character already needs another face than 0.
    if (start > runStart) faces_[runFace]->Shape(text, runStart, start, glyphs);
    runStart = start;
    runFace = face;
  }
  if (!text.empty()) faces_[runFace]->Shape(text, runStart, text.size(), glyphs);
  return glyphs;
}

// A field made ahead is handed over once and forgotten here; asked for again, it is drawn anew.
// While the batch is still on its way, the glyph is drawn at once rather than waited for.
DistanceField Fonts::RenderField(GlyphId glyph) {
  TakeFieldsAhead();
  if (const auto made = ahead_->made.find(glyph); made != ahead_->made.end()) {
    DistanceField field = std::move(made->second);
    ahead_->made.erase(made);
    return field;
  }
  const auto bits = static_cast<std::uint32_t>(glyph);
  // Takes the id apart again: 0x1000024 gives face 1 and glyph 0x24.
  return faces_[bits >> kFaceShift]->RenderField(bits & ((1u << kFaceShift) - 1));
}

// `made` tells which fields the caller has already; they are left out. Faces are chosen and boxes
// measured here, so that the background gets plain values and never touches a `Face`.
void Fonts::RenderAhead(const std::function<bool(GlyphId)>& made) {
  if (ahead_->started) return;
  ahead_->started = true;
  // Each face's, in turn.
  std::vector<std::pair<FontFile, std::vector<FieldToMake>>> work(faces_.size());
  for (const char32_t character : kCommonCharacters) {
    // With 0 as the next character, nothing asks for the color form.
    const size_t face = FaceFor(character, 0);
    const auto wanted = faces_[face]->ToMake(character);
    if (!wanted || made(wanted->id) || ahead_->made.contains(wanted->id)) continue;
    work[face].first = faces_[face]->File();
    work[face].second.push_back(*wanted);
  }
  std::erase_if(work, [](const auto& face) { return face.second.empty(); });
  if (work.empty()) return;
  ahead_->making.Emplace(Background::RunWithoutChance([work = std::move(work)] {
    std::unordered_map<GlyphId, DistanceField> fields;
    for (const auto& [file, wanted] : work) {
      // One for each font and used by this task alone, since a FreeType face must not be shared
      // between threads at work.
      const Rasterizer rasterizer(file);
      for (const FieldToMake& each : wanted) {
        fields.emplace(each.id, rasterizer.Field(each.index, each.box));
      }
    }
    return fields;
  }));
}

// Collects a finished batch first, so that asking repeatedly is enough to see it arrive.
size_t Fonts::FieldsAhead() {
  TakeFieldsAhead();
  return ahead_->made.size();
}

// Never waits: a batch that is still running is left for a later call.
void Fonts::TakeFieldsAhead() {
  Optional<Task<std::unordered_map<GlyphId, DistanceField>>>& making = ahead_->making;
  if (!making || !making->IsCompleted()) return;
  // A font that cannot be read again leaves its letters to be drawn when they are needed.
  if (making->IsCompletedSuccessfully()) ahead_->made.merge(making->Result());
  // After a failure too, and as `started` stays set, the batch is not tried again.
  making.Reset();
}

// Chooses by the character and the one after it: a digit before the emoji selector or the keycap
// goes to the emoji face if that has it, while the same digit alone goes to the first face that
// does.
size_t Fonts::FaceFor(char32_t character, char32_t next) {
  const bool wantsColor = next == kEmojiSelector || next == kKeycap ||
                          Is(next, UCHAR_EMOJI_MODIFIER) || Is(character, UCHAR_EMOJI_PRESENTATION);
  if (wantsColor && faces_[kEmojiFace]->Has(character)) return kEmojiFace;
  // Control characters, such as a line break, are not searched for, as fonts seldom have them and
  // they would otherwise end up in the fallback face and split the run.
  if (character < ' ') return 0;
  for (size_t face = 0; face < faces_.size(); ++face) {
    if (faces_[face]->Has(character)) return face;
  }
  // No face has it, so this one shows its sign for a missing glyph.
  return kFallbackFace;
}

}  // namespace tresk

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Two system libraries keep what they allocate until a teardown that the game never calls: the
// font library the languages and values of its first match, and the message bus (which the sound
// library connects to when a display is set) its connection's buffers.
// They are no leak of the game's.
extern "C" const char* __lsan_default_suppressions() {
  // One pattern to a line; LeakSanitizer leaves out a leak when a frame of its allocation matches
  // one.
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
#endif
#endif
