/*
 * Turns SVG documents into sprites, and sprites into bitmaps at the size that is asked for.
 * Loading parses nothing but the root tag, for the size, border and resolution, and keeps the
 * text; pixels come later. Each way of drawing an SVG asks `StartPictures` first, then draws here
 * or through `PictureHelper`, and hands a picture that succeeded back to `StartPictures`. Sprites
 * found by name are shared through one map.
 */
#include "platform/engine/graphics/sprite.h"

#include <algorithm>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/picture_aside.h"
#include "platform/engine/graphics/picture_helper.h"
#include "platform/engine/graphics/start_pictures.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/text/fonts.h"

namespace tresk {
namespace {

class SvgSprite final : public Sprite {
 public:
  SvgSprite(std::string name, Vector2 size, Insets border, float resolution, std::string document)
      : Sprite(std::move(name), size, border, resolution), document_(std::move(document)) {}

  // Comes out at the asked size even on failure: a document that cannot be drawn gives a blank
  // bitmap, which is not kept, so the next call tries and logs again.
  Bitmap Rasterize(int width, int height) const override {
    if (auto kept = StartPictures::Find(document_, width, height)) return *std::move(kept);
    if (auto bitmap = Bitmap::FromSvg(document_, width, height)) {
      StartPictures::Keep(document_, *bitmap);
      return *std::move(bitmap);
    }
    LogError("Sprite cannot be drawn: {0}", Name());
    return {width, height};
  }
  bool IsScalable() const override { return true; }
  const std::string& Document() const { return document_; }

  // A picture already kept comes back finished at once. Otherwise the caller and the detached task
  // share the result.
  std::shared_ptr<PictureAside> RasterizeAside(int width, int height) const override {
    if (auto kept = StartPictures::Find(document_, width, height)) {
      return PictureAside::Drawn(std::make_shared<const Bitmap>(*std::move(kept)));
    }
    auto aside = std::make_shared<PictureAside>();
    KeepDrawnByHelper(aside, width, height).Forget();
    return aside;
  }

 private:
  // Only the helper draws off the main thread; without it the picture is drawn here when needed.
  // The drawing starts once the helper takes it, behind those that the main thread asks for.
  Task<> KeepDrawnByHelper(std::shared_ptr<PictureAside> aside, int width, int height) const {
    const auto drawn =
        co_await Background::RunWithoutChance([document = document_, width, height, aside] {
          const PictureAside::FinishedAnyway finished(*aside);
          auto picture =
              PictureHelper::DrawAside(document, width, height, [&] { return aside->Start(); });
          // Empty outside means that no drawing took place, empty inside that the document failed;
          // both give a null pointer, and nothing is kept.
          if (!picture || !*picture) return std::shared_ptr<const Bitmap>();
          auto shared = std::make_shared<const Bitmap>(**std::move(picture));
          aside->Finish(shared);
          return shared;
        });
    if (drawn) StartPictures::Keep(document_, *drawn);
  }

  std::string document_;
};

struct LoadedSprites {
  std::map<std::string, Ref<Sprite>, std::less<>> byName;
};

/// The start tag of the root element, which alone is read when a sprite is loaded: the rest is
/// read when it is drawn. Empty when the document has no `svg` root.
std::string_view RootTag(std::string_view document) {
  constexpr std::string_view kOpening = "<svg";
  const auto open = document.find(kOpening);
  const auto after = open + kOpening.size();
  if (open == document.npos || after >= document.size() ||
      std::string_view(" \t\r\n/>").find(document[after]) == std::string_view::npos) {
    return {};
  }
  // A `>` inside a quoted value does not end the tag: with `a="x>y"` the scan passes over it. An
  // apostrophe within double quotes closes nothing, as only the character that opened the value
  // can.
  char quote = 0;
  for (auto at = after; at < document.size(); ++at) {
    const char c = document[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return document.substr(open, at + 1 - open);
    }
  }
  return {};
}

Ref<Sprite> ReportMissing(std::string_view name) {
  LogError("Missing sprite: {0}", name);
  return MakeRef<Texture>(Bitmap(1, 1), std::string(name));
}

}  // namespace

std::shared_ptr<PictureAside> Sprite::RasterizeAside(int /*width*/, int /*height*/) const {
  return nullptr;
}

// Results keep the order of `wanted`: `documentOf` leads from a place in the shorter list sent to
// the helper back to the full one. With a texture first and two SVGs after it, neither kept yet,
// it holds 1 and 2. The documents are views into the sprites, which must stay alive until the call
// returns.
std::vector<Bitmap> Sprite::RasterizeTogether(std::span<const Wanted> wanted) {
  std::vector<std::optional<Bitmap>> drawn(wanted.size());
  std::vector<PictureHelper::Wanted> documents;
  std::vector<size_t> documentOf;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const auto& [sprite, width, height] = wanted[i];
    const auto* svg = dynamic_cast<const SvgSprite*>(sprite);
    if (!svg) continue;
    if ((drawn[i] = StartPictures::Find(svg->Document(), width, height))) continue;
    documents.push_back({svg->Document(), width, height});
    documentOf.push_back(i);
  }
  if (!documents.empty()) {
    auto pictures = PictureHelper::DrawAll(documents);
    for (size_t j = 0; j < documents.size(); ++j) {
      // Those that the helper did not draw are drawn as if there were none.
      if (!pictures[j]) continue;
      auto& picture = *pictures[j];
      const auto& [sprite, width, height] = wanted[documentOf[j]];
      if (picture) {
        StartPictures::Keep(documents[j].document, *picture);
      } else {
        LogError("Sprite cannot be drawn: {0}", sprite->Name());
        picture.emplace(width, height);
      }
      drawn[documentOf[j]] = std::move(picture);
    }
  }
  std::vector<Bitmap> pictures;
  pictures.reserve(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    const auto& [sprite, width, height] = wanted[i];
    // Left for `Rasterize` are the sprites that are no SVG and the documents that the helper gave
    // no answer for.
    pictures.push_back(drawn[i] ? *std::move(drawn[i]) : sprite->Rasterize(width, height));
  }
  return pictures;
}

Ref<Sprite> Sprite::Load(std::string_view name) {
  const Ref<Sprite> sprite = Find(name);
  return sprite ? sprite : ReportMissing(name);
}

Ref<Sprite> Sprite::Find(std::string_view name) {
  auto& loaded = Singleton<LoadedSprites>().byName;
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
  const auto path = AssetFiles::Find(name, ".svg");
  if (!path) return nullptr;
  // A document that `FromSvg` refuses is entered as null and not read again, while a name without
  // a file is looked for at each call.
  return loaded[std::string(name)] = FromSvg(std::string(name), ReadFile(*path));
}

Ref<Sprite> Sprite::FromSvg(std::string name, std::string document) {
  const std::string_view tag = RootTag(document);
  if (tag.empty()) return nullptr;
  // Closes the tag by itself, so that the parser sees a whole document of one element. The tag is
  // a view into `document` and must not be used after the move below.
  const std::string element = std::string(tag) + (tag.ends_with("/>") ? "" : "</svg>");
  pugi::xml_document xml;
  if (!xml.load_buffer(element.data(), element.size())) return nullptr;
  const pugi::xml_node root = xml.child("svg");
  const Vector2 size{root.attribute("width").as_float(), root.attribute("height").as_float()};
  // Written as a negation so that a size that is not a number is refused along with zero, negative
  // and absent ones.
  if (!(size.x > 0 && size.y > 0)) return nullptr;
  Insets border;
  std::istringstream(root.attribute("data-border").value()) >> border.left >> border.top >>
      border.right >> border.bottom;
  // Absent means 1; 2 becomes 1, and 0 becomes 0.1.
  const float resolution = std::clamp(root.attribute("data-resolution").as_float(1), 0.1f, 1.f);
  return MakeRef<SvgSprite>(std::move(name), size, border, resolution, std::move(document));
}

// Text that shapes into several glyphs, or into one without a picture, is reported as missing.
Ref<Sprite> Sprite::Emoji(std::string_view emoji) {
  const std::vector<ShapedGlyph> glyphs = Fonts::Get().Shape(emoji);
  return glyphs.size() == 1 && glyphs[0].picture ? glyphs[0].picture : ReportMissing(emoji);
}

}  // namespace tresk
