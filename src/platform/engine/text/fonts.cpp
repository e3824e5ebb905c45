#include "platform/engine/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <unordered_map>

#include "platform/base/background.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/owned.h"

namespace tresk {
namespace {

constexpr const char* kFaceNames[] = {"Quicksand:bold", "DejaVu Sans:bold", "Noto Color Emoji"};
constexpr size_t kFallbackFace = 1;
constexpr size_t kEmojiFace = 2;
constexpr int kFaceShift = 24;

constexpr Rect kEmojiBox{0.03f, -0.17f, 1.1f, 1.04f};
constexpr Vector2 kEmojiPixels{136, 128};

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

struct FontFile {
  std::string path;
  int index = 0;
};

FontFile Locate(FcConfig* installed, const char* name) {
  using Pattern = Owned<FcPattern, FcPatternDestroy>;
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  FcConfigSubstitute(installed, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result{};
  const Pattern match(FcFontMatch(installed, wanted.get(), &result));
  FcChar8* path = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    throw InvalidOperationError("No font is installed");
  }
  FontFile file{reinterpret_cast<const char*>(path)};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
  return file;
}

/// Reads the system's whole list of fonts, which takes a while.
std::vector<FontFile> LocateFaces() {
  const Owned<FcConfig, FcConfigDestroy> installed(FcInitLoadConfigAndFonts());
  std::vector<FontFile> files;
  for (const char* name : kFaceNames) files.push_back(Locate(installed.get(), name));
  return files;
}

const Static<Optional<Task<std::vector<FontFile>>>> search;

/// Reads the character at `position` and moves past it; 0 at the end.
char32_t NextCharacter(std::string_view text, size_t& position) {
  if (position >= text.size()) return 0;
  UChar32 character = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  U8_NEXT_OR_FFFD(bytes, position, text.size(), character);
  return static_cast<char32_t>(character);
}

bool Is(char32_t character, UProperty property) {
  return character > 0x7F && u_hasBinaryProperty(static_cast<UChar32>(character), property);
}

/// The font holds each emoji as a PNG file, which is decoded only when it is drawn.
class EmojiSprite final : public Sprite {
 public:
  explicit EmojiSprite(hb_blob_t* png) : Sprite("emoji", kEmojiPixels), png_(png) {}

  Bitmap Rasterize(int width, int height) const override {
    unsigned size = 0;
    const char* bytes = hb_blob_get_data(png_.get(), &size);
    return Bitmap::Decode({bytes, size}).value_or(Bitmap(1, 1)).Scaled(width, height);
  }

 private:
  Owned<hb_blob_t, hb_blob_destroy> png_;
};

}  // namespace

class Fonts::Face {
 public:
  Face(size_t number, FontFile file) : number_(number), file_(std::move(file)) {
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file_.path.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), file_.index));
    font_.reset(hb_font_create(face.get()));
    unitsPerEm_ = static_cast<float>(hb_face_get_upem(face.get()));
    hasPictures_ = hb_ot_color_has_png(face.get());
  }

  bool Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_.get(), character, &glyph);
  }

  void Shape(std::string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) {
    // Letters stay apart, so that each has a quad and a caret of its own.
    static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};
    hb_buffer_t* buffer = buffer_.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_shape(font_.get(), buffer, &kNoLigatures, hasPictures_ ? 0 : 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      ShapedGlyph glyph = Describe(infos[i].codepoint);
      glyph.byte = infos[i].cluster;
      if (!glyph.picture) {
        glyph.advance = InEms(positions[i].x_advance);
        glyph.box.x += InEms(positions[i].x_offset);
        glyph.box.y += InEms(positions[i].y_offset);
      }
      glyphs.push_back(std::move(glyph));
    }
  }

  DistanceField RenderField(hb_codepoint_t glyph) {
    const Rect box = FieldBox(glyph);
    DistanceField field{SaturateToInt(box.width), SaturateToInt(box.height), {}};
    field.values.resize(static_cast<size_t>(field.width) * field.height);
    FT_Face face = Rasterizer();
    // Going by way of a plain bitmap is several times faster, and copes with crossing strokes.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
      return field;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left - SaturateToInt(box.x);
    const int top = SaturateToInt(box.YMax()) - face->glyph->bitmap_top;
    const int right = std::min(field.width, left + static_cast<int>(bitmap.width));
    const int bottom = std::min(field.height, top + static_cast<int>(bitmap.rows));
    for (int y = std::max(top, 0); y < bottom; ++y) {
      for (int x = std::max(left, 0); x < right; ++x) {
        field.values[y * field.width + x] = bitmap.buffer[(y - top) * bitmap.pitch + x - left];
      }
    }
    return field;
  }

 private:
  float InEms(hb_position_t units) const { return static_cast<float>(units) / unitsPerEm_; }

  /// In whole pixels of the distance field.
  Rect FieldBox(hb_codepoint_t glyph) const {
    hb_glyph_extents_t ink{};
    if (!hb_font_get_glyph_extents(font_.get(), glyph, &ink) || ink.width == 0) return {};
    const auto below = [&](hb_position_t units) {
      return std::floor(InEms(units) * DistanceField::kSize);
    };
    const auto above = [&](hb_position_t units) {
      return std::ceil(InEms(units) * DistanceField::kSize);
    };
    return Rect::FromMinMax({below(ink.x_bearing), below(ink.y_bearing + ink.height)},
                            {above(ink.x_bearing + ink.width), above(ink.y_bearing)})
        .Expanded(DistanceField::kSpread);
  }

  const ShapedGlyph& Describe(hb_codepoint_t index) {
    const auto [entry, isNew] = described_.try_emplace(index);
    ShapedGlyph& glyph = entry->second;
    if (!isNew) return glyph;
    if (!hasPictures_) {
      const Rect box = FieldBox(index);
      glyph.box =
          Rect::FromMinMax(box.Min() / DistanceField::kSize, box.Max() / DistanceField::kSize);
      glyph.id = static_cast<GlyphId>(number_ << kFaceShift | index);
    } else if (hb_blob_t* png = hb_ot_color_glyph_reference_png(font_.get(), index);
               hb_blob_get_length(png) > 0) {
      glyph.picture = MakeRef<EmojiSprite>(png);
      glyph.box = kEmojiBox;
      glyph.advance = kEmojiBox.XMax() + kEmojiBox.x;
    }
    return glyph;
  }

  FT_Face Rasterizer() {
    if (rasterizer_) return rasterizer_;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    library_.reset(library);
    FT_Property_Set(library, "bsdf", "spread", &DistanceField::kSpread);
    if (FT_New_Face(library, file_.path.c_str(), file_.index, &rasterizer_) != 0) {
      throw InvalidOperationError("Cannot read the font " + file_.path);
    }
    FT_Set_Pixel_Sizes(rasterizer_, 0, DistanceField::kSize);
    return rasterizer_;
  }

  size_t number_;
  FontFile file_;
  Owned<hb_font_t, hb_font_destroy> font_;
  Owned<hb_buffer_t, hb_buffer_destroy> buffer_{hb_buffer_create()};
  float unitsPerEm_ = 1;
  bool hasPictures_ = false;
  std::unordered_map<hb_codepoint_t, ShapedGlyph> described_;
  Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
  FT_Face rasterizer_ = nullptr;  // the library owns it
};

Fonts& Fonts::Get() { return Singleton<Fonts>(); }

void Fonts::FindInBackground() {
  if (!*search) search->Emplace(Background::RunWithoutChance(&LocateFaces));
}

Fonts::Fonts() {
  const auto& found = *search;
  // Unless the search has ended well: one that failed fails again here, and says why.
  const std::vector<FontFile> files =
      found && found->IsCompletedSuccessfully() ? found->Result() : LocateFaces();
  for (const FontFile& file : files) faces_.push_back(std::make_unique<Face>(faces_.size(), file));
}

Fonts::~Fonts() = default;

std::vector<ShapedGlyph> Fonts::Shape(std::string_view text) {
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(text.size());
  size_t runStart = 0;
  size_t runFace = 0;
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    const char32_t character = NextCharacter(text, position);
    if (start > 0 && (character == kJoiner || Is(character, UCHAR_GRAPHEME_EXTEND))) continue;
    size_t ahead = position;
    const size_t face = FaceFor(character, NextCharacter(text, ahead));
    if (face == runFace) continue;
    if (start > runStart) faces_[runFace]->Shape(text, runStart, start, glyphs);
    runStart = start;
    runFace = face;
  }
  if (!text.empty()) faces_[runFace]->Shape(text, runStart, text.size(), glyphs);
  return glyphs;
}

DistanceField Fonts::RenderField(GlyphId glyph) {
  const auto bits = static_cast<std::uint32_t>(glyph);
  return faces_[bits >> kFaceShift]->RenderField(bits & ((1u << kFaceShift) - 1));
}

size_t Fonts::FaceFor(char32_t character, char32_t next) {
  const bool wantsColor = next == kEmojiSelector || next == kKeycap ||
                          Is(next, UCHAR_EMOJI_MODIFIER) || Is(character, UCHAR_EMOJI_PRESENTATION);
  if (wantsColor && faces_[kEmojiFace]->Has(character)) return kEmojiFace;
  if (character < ' ') return 0;
  for (size_t face = 0; face < faces_.size(); ++face) {
    if (faces_[face]->Has(character)) return face;
  }
  return kFallbackFace;
}

}  // namespace tresk
