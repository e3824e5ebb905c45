#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector.h"

namespace tresk {

using TextureId = unsigned;
using Bytes4 = std::array<std::uint8_t, 4>;

/// Everything that differs between graphics travels with the vertices, so that only running out
/// of texture slots starts a new draw call.
struct GpuVertex {
  enum Kind : std::uint8_t { kSolid, kPicture, kGlyph };
  static constexpr std::uint8_t kNoPattern = 255;

  Vector2 position;  // screen pixels
  Vector2 uv;
  Vector2 patternUv;
  Bytes4 color{};
  Bytes4 flash{};  // a colour and its amount
  std::array<std::int16_t, 4> clip{};
  Kind kind = kSolid;
  std::uint8_t slot = 0;
  std::uint8_t patternSlot = kNoPattern;
  std::uint8_t maskChannels = 0;  // a bit for each channel of the mask buffer that cuts it
  std::uint8_t greyscale = 0;
  std::uint8_t additive = 0;
  std::uint8_t growth = 0;  // this and the next are fractions of the distance fields' range
  std::uint8_t softness = 0;
  std::array<std::uint8_t, 4> unused{};
};

/// The triangles of one frame, as draw calls.
struct Geometry {
  // A software rasterizer reads every slot of a batch for each pixel, whichever the pixel needs, so
  // two keep that cheap while a screen still takes a few calls. The atlas packs pictures and
  // letters together into shared pages, so that most batches read one or two textures.
  static constexpr size_t kSlots = 2;

  /// What the vertices of a batch ask of the program that draws them.
  enum Needs : std::uint8_t {
    kGlyphs = 1,
    kPattern = 2,
    kMasked = 4,
    kLook = 8,  // greyscale or a flash
  };

  struct Batch {
    std::array<TextureId, kSlots> textures{};
    size_t firstIndex = 0;
    /// The masks' own shapes go to the mask buffer, before anything else is drawn.
    bool drawsMasks = false;
    std::uint8_t needs = 0;
  };

  /// An upright rectangle of whole pixels that one opaque graphic fills: what the triangles before
  /// its own first draw there never shows.
  struct Cover {
    Rect area;
    size_t firstTriangle = 0;

    bool operator==(const Cover&) const = default;
  };

  std::vector<GpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
  /// In the order that they are drawn.
  std::vector<Cover> covers;
  /// Where the triangles, after the masks' own, begin with a graphic of one plain colour that hides
  /// the whole screen, as the felt under most screens: the triangles that come after it, and its
  /// colour. A pass of the window clears to that colour and draws from there, which shows the same
  /// pixels for none of the cost. 0 without one.
  size_t afterGround = 0;
  Bytes4 ground{};
};

/// The pixels to draw in, and the colour behind everything.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Color background;

  bool operator==(const Viewport&) const = default;
};

enum class TextureKind { Picture, Pattern, DistanceField };

/// All that the engine asks of OpenGL ES 3. It works in the context that is current when it is
/// made; if there is none it makes one that needs no display.
class Gpu {
 public:
  /// The side of the atlas's shared pages, which the shader counts on for the distance fields.
  static constexpr int kPageSize = 2048;

  Gpu();
  ~Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  /// Texture coordinates count its rows as if it were `coordinateHeight` tall (its own height if
  /// 0), so that it can grow taller and keep them.
  TextureId CreateTexture(TextureKind kind, int width, int height, int coordinateHeight = 0);
  /// Copies an area of a texture into another of the same kind, at `to`: so a texture grows into a
  /// larger one, a band at a time, or its pictures move into a smaller one.
  void CopyArea(TextureId from, TextureId to, std::array<int, 2> at, std::array<int, 2> size,
                std::array<int, 2> into);
  void Upload(TextureId texture, TextureKind kind, int x, int y, int width, int height,
              const void* pixels);
  void DeleteTexture(TextureId texture);
  /// Has the driver let go of the textures deleted since the last call that drew, which it keeps
  /// until the next: for a window at rest, which draws none.
  void ReleaseDeleted();

  /// Draws again only the pixels in `areas`, of a screen kept from the frames before, and shows all
  /// of it. The screen starts anew, whole, when its size changes.
  void DrawToWindow(const Geometry& geometry, const Viewport& viewport,
                    std::span<const Rect> areas);
  /// Draws again only the pixels in `areas` straight into the window's buffer (or that
  /// framebuffer), which must still hold the frame before: a window that is never swapped, but
  /// shown a part at a time. The whole screen clears the rest of the window too. Gives the
  /// rectangles drawn, in the window's pixels.
  std::vector<Rect> DrawInPlace(const Geometry& geometry, const Viewport& viewport,
                                std::span<const Rect> areas, unsigned framebuffer = 0);
  Bitmap DrawToBitmap(const Geometry& geometry, const Viewport& viewport);

  /// Of all the textures made so far, each of which the driver fills before the call that makes it
  /// returns.
  size_t TextureBytesMade() const { return textureBytesMade_; }
  /// What the masks' buffer takes, which reaches only as far as their shapes.
  size_t MaskBytes() const { return static_cast<size_t>(maskSize_[0]) * maskSize_[1] * 4; }
  /// Gives the shader compiler back to the driver, if a program was built since it last did:
  /// the driver keeps the compiler's built-in functions (some 8 MB with Mesa) until then, and
  /// makes them again only for the next program. Says whether it gave it back.
  bool ReleaseCompiler();
  /// The needs of the program that draws a batch with these: some share one.
  static std::uint8_t Served(std::uint8_t needs);
  /// Has the program that a batch reading two of the atlas's shared pages takes built and drawn
  /// once into the window, for each kind of batch drawn so far from one texture: the driver makes
  /// a variant of a program for each kind of texture in each slot, at the first call that draws
  /// with it, which takes it tens of milliseconds. `page` is a shared page's texture; all are of
  /// one kind. For a window at rest, before a screen draws from two pages. Says whether it drew.
  bool PrepareTwoPages(TextureId page);
  size_t Programs() const { return programs_.size(); }

 private:
  void OpenHiddenContext();
  struct Target;

  void PrepareMaskBuffer(const Geometry& geometry, int width, int height);
  bool PrepareScreen(int width, int height);
  static unsigned KeyOf(const Geometry::Batch& batch);
  unsigned ProgramFor(const Geometry::Batch& batch);
  /// The batches' indices end with the last one's at `end`.
  void DrawBatches(std::span<const Geometry::Batch> batches, size_t end, bool masks,
                   const Viewport& viewport);
  /// Without `areas`, all of the screen, in one pass. Each of the `areas`, in whole pixels of the
  /// screen, is drawn in parts (`PartsOf`), each a pass of its own, which draws only what reaches
  /// it: first into the masks' buffer, if anything there is cut by a mask, then into the target.
  void Draw(const Geometry& geometry, unsigned target, const Viewport& viewport,
            std::span<const Rect> areas = {});

  void* hiddenDisplay_ = nullptr;
  void* hiddenContext_ = nullptr;
  size_t textureBytesMade_ = 0;
  std::map<unsigned, unsigned> programs_;  // by what they do
  std::set<unsigned> prepared_;            // of the programs that two pages have drawn with
  unsigned window_ = 0;                    // the framebuffer that the window was last drawn in
  bool drewWindow_ = false;
  bool holdsCompiler_ = false;  // built a program since the compiler was given back
  /// Of the textures whose coordinates count more rows than they have.
  std::map<TextureId, float> rowScales_;
  unsigned vertexArray_ = 0;
  std::array<unsigned, 2> buffers_{};
  std::vector<std::uint32_t> passIndices_;  // of the last frame's passes, kept for their room
  unsigned maskBuffer_ = 0;
  unsigned copyBuffer_ = 0;    // reads a texture that is copied into another
  bool copiesImages_ = false;  // without a framebuffer
  TextureId maskTexture_ = 0;
  std::array<int, 2> maskSize_{};
  std::array<int, 2> maskOrigin_{};  // of the mask buffer, in the screen's pixels
  // The window's picture, kept between frames; when it is multisampled, also a smoothed copy.
  std::unique_ptr<Target> screen_;
  std::unique_ptr<Target> smoothScreen_;
  std::array<int, 2> screenSize_{};
};

}  // namespace tresk
