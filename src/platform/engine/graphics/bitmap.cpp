/*
 * Creates, decodes, draws, scales and encodes pictures held as rows of 32-bit pixels, with alpha
 * in the top byte and the colours already multiplied by it. That layout is shared with cairo, so
 * surfaces are laid straight over a bitmap's pixels and drawing needs no copy. `Pack` and `At`
 * convert between it and plain colours. The image, SVG and drawing libraries are each loaded on
 * first use and kept as singletons. Without the image library `Decode` returns nothing, and so
 * does `FromSvg` when it needs the SVG library, but a missing cairo throws.
 */
#include "platform/engine/graphics/bitmap.h"

#include <SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "platform/base/saturate.h"
#include "platform/base/shared_library.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/owned.h"
#include "platform/engine/graphics/picture_helper.h"

namespace tresk {
namespace {

// The longest side that `Decode` accepts, 8192 itself included. A square of that size takes 256
// MiB at four bytes a pixel.
constexpr int kMaxDecodedSide = 8192;

/// The drawing library under the SVG renderer, which also scales pictures and writes PNG files,
/// loaded when first needed: the first window has no use for it.
struct CairoLibrary {
  // The chain stops at the first function that is missing and leaves `complete` false. The
  // pointers are used long after `library` goes out of scope, so they rely on the code staying
  // loaded.
  CairoLibrary() {
    const SharedLibrary library("libcairo.so.2");
    complete =
        library.Bind(cairo_image_surface_create_for_data, "cairo_image_surface_create_for_data") &&
        library.Bind(cairo_surface_destroy, "cairo_surface_destroy") &&
        library.Bind(cairo_surface_flush, "cairo_surface_flush") &&
        library.Bind(cairo_surface_write_to_png_stream, "cairo_surface_write_to_png_stream") &&
        library.Bind(cairo_create, "cairo_create") &&
        library.Bind(cairo_destroy, "cairo_destroy") && library.Bind(cairo_scale, "cairo_scale") &&
        library.Bind(cairo_set_source_surface, "cairo_set_source_surface") &&
        library.Bind(cairo_get_source, "cairo_get_source") &&
        library.Bind(cairo_pattern_set_extend, "cairo_pattern_set_extend") &&
        library.Bind(cairo_paint, "cairo_paint");
  }

  bool complete = false;
  // The `::` is needed because the member bears the same name as cairo's function. `decltype`
  // takes only the type, so the game does not have to link to cairo.
  decltype(&::cairo_image_surface_create_for_data) cairo_image_surface_create_for_data = nullptr;
  decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
  decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
  decltype(&::cairo_surface_write_to_png_stream) cairo_surface_write_to_png_stream = nullptr;
  decltype(&::cairo_create) cairo_create = nullptr;
  decltype(&::cairo_destroy) cairo_destroy = nullptr;
  decltype(&::cairo_scale) cairo_scale = nullptr;
  decltype(&::cairo_set_source_surface) cairo_set_source_surface = nullptr;
  decltype(&::cairo_get_source) cairo_get_source = nullptr;
  decltype(&::cairo_pattern_set_extend) cairo_pattern_set_extend = nullptr;
  decltype(&::cairo_paint) cairo_paint = nullptr;
};

// The way to reach cairo here: it throws before a caller can use a pointer that was not bound.
const CairoLibrary& Cairo() {
  const CairoLibrary& library = Singleton<CairoLibrary>();
  if (!library.complete) throw InvalidOperationError("Cannot open the drawing library");
  return library;
}

using Surface = OwnedFromOpened<cairo_surface_t, ::cairo_surface_destroy>;
using Pen = OwnedFromOpened<cairo_t, ::cairo_destroy>;
using DecodedImage = Owned<SDL_Surface, SDL_FreeSurface>;

// The surface borrows the pixels, so the bitmap must outlive it and must not resize them
// meanwhile. Cairo wants a pointer it may write through, hence the `const_cast`; a bitmap that is
// really const may serve only as a source. Rows follow each other without padding, so the stride
// is four bytes times the width.
Surface SurfaceOver(const Bitmap& bitmap) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  const CairoLibrary& cairo = Cairo();
  return Surface(cairo.cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width,
                                                           bitmap.height, bitmap.width * 4),
                 cairo.cairo_surface_destroy);
}

// Half transparent red becomes 0x80800000: alpha is 0.5 * 255 + 0.5 = 128, and red is scaled by
// the same 0.5. Channels are clamped before they are multiplied, so none can exceed the alpha, as
// premultiplied pixels require.
std::uint32_t Pack(Color color) {
  const float alpha = Clamp01(color.a);
  const auto byte = [](float value) {
    return static_cast<std::uint32_t>(SaturateToInt(value * 255 + 0.5f));
  };
  return byte(alpha) << 24 | byte(Clamp01(color.r) * alpha) << 16 |
         byte(Clamp01(color.g) * alpha) << 8 | byte(Clamp01(color.b) * alpha);
}

/// Whether each chunk of a PNG lies within the bytes, up to its end. The decoder would otherwise
/// read and check a chunk as long as the file claims, which a few bytes can make take seconds.
bool ChunksFit(std::string_view png) {
  // Around its data, a chunk has four bytes of length, four of type and four of checksum.
  constexpr size_t kSignature = 8, kFraming = 12;
  const auto byte = [&](size_t at) { return static_cast<std::uint32_t>(std::uint8_t(png[at])); };
  // The condition ensures that length and type can be read, and that the subtraction below does
  // not wrap. A 13-byte first chunk at 8 leads to the next one at 8 + 12 + 13 = 33.
  for (size_t at = kSignature; at + kFraming <= png.size();) {
    const std::uint64_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    // Compares with what is left instead of adding to `at`, so a huge length cannot overflow.
    if (length > png.size() - at - kFraming) return false;
    // Bytes after the end chunk do not matter; a file that stops before one is refused.
    if (png.substr(at + 4, 4) == "IEND") return true;
    at += kFraming + length;
  }
  return false;
}

/// The decoders of pictures, loaded with the first one decoded rather than linked to the game:
/// they bring the libraries of every kind of picture, which the first window has no use for.
struct ImageLibrary {
  // If one function is missing, `complete` stays false and `DecodeImage` returns no image.
  ImageLibrary() {
    const SharedLibrary library("libSDL2_image-2.0.so.0");
    complete = library.Bind(isPNG, "IMG_isPNG") && library.Bind(LoadPNG_RW, "IMG_LoadPNG_RW") &&
               library.Bind(isJPG, "IMG_isJPG") && library.Bind(LoadJPG_RW, "IMG_LoadJPG_RW");
  }

  bool complete = false;
  decltype(&IMG_isPNG) isPNG = nullptr;
  decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
  decltype(&IMG_isJPG) isJPG = nullptr;
  decltype(&IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
};

/// The SVG renderer, loaded with the first document drawn. The handle's release is glib's, which
/// the renderer brings.
struct SvgLibrary {
  SvgLibrary() {
    const SharedLibrary library("librsvg-2.so.2");
    complete = library.Bind(read, "rsvg_handle_new_from_data") &&
               library.Bind(measure, "rsvg_handle_get_intrinsic_size_in_pixels") &&
               library.Bind(render, "rsvg_handle_render_document") &&
               library.Bind(unref, "g_object_unref");
  }

  bool complete = false;
  decltype(&rsvg_handle_new_from_data) read = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) measure = nullptr;
  decltype(&rsvg_handle_render_document) render = nullptr;
  decltype(&g_object_unref) unref = nullptr;
};

// The stream reads from `bytes` without copying, so they must stay alive during the call; SDL
// gives no stream for empty input, which ends in null. The type tests put the stream back where it
// was, so the loader starts at the beginning. Only PNG and JPEG are tried, whatever else the
// library can read.
DecodedImage DecodeImage(std::string_view bytes) {
  const ImageLibrary& image = Singleton<ImageLibrary>();
  const Owned<SDL_RWops, SDL_RWclose> stream(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!stream || !image.complete) return nullptr;
  if (image.isPNG(stream.get())) {
    return ChunksFit(bytes) ? DecodedImage(image.LoadPNG_RW(stream.get())) : nullptr;
  }
  if (image.isJPG(stream.get())) return DecodedImage(image.LoadJPG_RW(stream.get()));
  return nullptr;
}

}  // namespace

// The width is widened before it is multiplied, so that the count of pixels is not computed as an
// `int`.
Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, Pack(fill)) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
  const DecodedImage decoded = DecodeImage(bytes);
  if (!decoded || decoded->w > kMaxDecodedSide || decoded->h > kMaxDecodedSide) return {};
  // Decoders return various pixel formats; this brings them to the one that bitmaps use, though
  // still with plain alpha.
  const DecodedImage argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return {};
  Bitmap bitmap(argb->w, argb->h);
  // Multiplies the colours by alpha while copying. The source's rows may be padded, hence its own
  // pitch, while the bitmap's are tight.
  SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                       SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * 4);
  return bitmap;
}

std::optional<Bitmap> Bitmap::FromSvg(std::string_view document, int width, int height) {
  // The helper gets the first try; the document is drawn here only if it returns nothing.
  if (auto drawn = PictureHelper::Draw(document, width, height)) return *std::move(drawn);
  const SvgLibrary& library = Singleton<SvgLibrary>();
  if (!library.complete) return {};
  const std::unique_ptr<RsvgHandle, decltype(library.unref)> svg(
      library.read(reinterpret_cast<const guint8*>(document.data()), document.size(), nullptr),
      library.unref);
  RsvgRectangle page{};
  // A document whose size cannot be told in pixels ends here with no picture.
  if (!svg || !library.measure(svg.get(), &page.width, &page.height)) return {};
  Bitmap bitmap(width, height);
  const Surface surface = SurfaceOver(bitmap);
  const Pen pen(Cairo().cairo_create(surface.get()), Cairo().cairo_destroy);
  // Each axis is scaled on its own, so the page fills the bitmap even if the proportions differ: a
  // 100 by 50 page drawn at 200 by 200 is scaled by 2 and by 4.
  Cairo().cairo_scale(pen.get(), width / page.width, height / page.height);
  if (!library.render(svg.get(), pen.get(), &page, nullptr)) return {};
  // Completes pending drawing, so that it is in the pixels before the bitmap is returned.
  Cairo().cairo_surface_flush(surface.get());
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  std::string bytes;
  // Cairo calls this with successive pieces of the file. It captures nothing, so that it converts
  // to a C callback, and gets the string through the untyped pointer.
  const auto append = [](void* target, const unsigned char* data, unsigned size) {
    static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
    return CAIRO_STATUS_SUCCESS;
  };
  Cairo().cairo_surface_write_to_png_stream(SurfaceOver(*this).get(), append, &bytes);
  return bytes;
}

// Undoes `Pack`: 0x80800000 has red and alpha both at 128, so dividing gives back full red at
// about half alpha. At alpha 0 the colour is lost and the division impossible, hence the clear
// colour. The point must lie within the bitmap, as nothing here checks it.
Color Bitmap::At(int x, int y) const {
  const std::uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
  const float alpha = static_cast<float>(pixel >> 24) / 255;
  return alpha == 0 ? Color::Clear() : (Color::Hex(pixel) * (1 / alpha)).WithAlpha(alpha);
}

// Replaces the pixel without blending. Channels are rounded to bytes after being multiplied, so at
// low alpha `At` returns only a rough version of the colour.
void Bitmap::Set(int x, int y, Color color) {
  pixels[static_cast<size_t>(y) * width + x] = Pack(color);
}

Bitmap Bitmap::Scaled(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  Bitmap scaled(newWidth, newHeight);
  const Surface target = SurfaceOver(scaled);
  const Pen pen(Cairo().cairo_create(target.get()), Cairo().cairo_destroy);
  // The 1.0 keeps the division from being one of integers, which would turn 50 / 100 into 0. The
  // scale must come before the source is set, because cairo fixes a source to the transformation
  // in force at that moment.
  Cairo().cairo_scale(pen.get(), 1.0 * newWidth / width, 1.0 * newHeight / height);
  Cairo().cairo_set_source_surface(pen.get(), SurfaceOver(*this).get(), 0, 0);
  // Beyond its border the source repeats its edge pixels; otherwise filtering would mix in
  // transparency and fade the edges of the result.
  Cairo().cairo_pattern_set_extend(Cairo().cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
  Cairo().cairo_paint(pen.get());
  Cairo().cairo_surface_flush(target.get());
  return scaled;
}

}  // namespace tresk
