#pragma once

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/graphics/picture_aside.h"
#include "platform/engine/render/gpu.h"
#include "platform/engine/text/glyph_quad.h"

namespace tresk {

/// Where a picture lies in a texture.
struct AtlasRegion {
  TextureId texture = 0;
  /// The texture coordinates of the picture's bottom left, and from there to its top right.
  Vector2 origin;
  Vector2 extent;
  /// Every pixel of the picture hides what lies below it.
  bool opaque = false;
  /// Parts of the picture, in its own coordinates from 0 to 1, where every pixel and those next to
  /// it hide what lies below: all of it; or its middle with the opaque bands of its sides, from
  /// left to right and from bottom to top, where the middle is a nine-sliced one's, or else as far
  /// as it is opaque around its centre (a card's face within its rounded corners); or none.
  std::array<Rect, 2> opaqueParts;

  Vector2 At(Vector2 uv) const { return origin + extent * uv; }
};

/// Rasterizes sprites and glyphs the first time that they are drawn at a size, and packs them
/// together into shared pages, each a texture of its own only as tall as its rows reach, which
/// grows while the window rests, so that a new page costs no more than its own rows and no frame
/// makes a large one. Past its budget it drops the pages that were used longest ago.
class Atlas {
 public:
  static constexpr size_t kBudgetBytes = 128 << 20;

  /// Without a device it only plans where everything would go, which is enough to count calls.
  explicit Atlas(Gpu* gpu) : gpu_(gpu) {}
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  /// Regions stay valid until the next call. Packs what was drawn aside meanwhile, a share of it
  /// in each frame.
  void BeginFrame();
  /// Once the frame is painted: draws what it placed, if `DrawPlaced` has not. See
  /// `ScreenComing`.
  void EndFrame();
  /// A picture that a frame first shows has its place at once, and nothing known of what it hides
  /// (its region is neither opaque nor has opaque parts); this draws those that the frame has
  /// placed, all together, so that it waits on the picture helper once, and packs them. Says
  /// whether any of them hides what lies below, which the frame then paints again to know.
  bool DrawPlaced();
  /// While on, a picture that is not packed yet is drawn aside, off the main thread where it can
  /// be, and packed by a later frame; its region is empty meanwhile. A screen that is about to
  /// show is painted so, so that its first frame finds its pictures ready.
  void Foresee(bool on) { foreseeing_ = on; }
  /// How many pictures wait to be packed, drawn or not.
  size_t WaitingAside() const { return aside_.size(); }

  /// `scale` is how much the sprite is enlarged, in world units. One that is not packed yet is
  /// drawn aside, as while foreseeing, if `aside` says so. `shower` is the object that shows it,
  /// if any: one foreseen for an object that a frame then shows at another size is not packed.
  AtlasRegion Picture(const Sprite& sprite, Vector2 scale, bool aside = false,
                      std::uint64_t shower = 0);
  /// In a texture of its own, which repeats.
  AtlasRegion Pattern(const Sprite& sprite);
  AtlasRegion Glyph(GlyphId glyph);

  /// For a window at rest. While the first page, home's, is the only one, with no texture ready for
  /// the next, it keeps only the rows that its pictures reach, packed again if that takes fewer.
  /// Then, it gives the shared pages room again for as much as a screen's new pictures tend to
  /// take, the newest page taller, and once a screen has taken rows made ahead, a texture made
  /// ready for the page after it. A frame never makes a page's texture again, which takes as long
  /// as the page is large: pictures that outgrow the rows there start a page, and take that
  /// texture. Says whether they changed.
  bool GrowAhead();
  /// A screen is about to come in, over the frames that it takes to: unless the newest shared page
  /// has room for as much as a screen's new pictures tend to take, the next frame that packs no
  /// picture makes the texture of the page after it ready as it ends, no larger than a page that a
  /// frame starts, so that the screen's own frames make none, and a frame that draws new pictures
  /// does not make it too. Until the window has first rested, as home comes in, it does nothing.
  void ScreenComing();
  /// For a window at rest, once text has been drawn: has the fields of the letters that texts
  /// mostly hold, and that the pages lack, drawn off the main thread (see `Fonts::RenderAhead`).
  void RenderGlyphsAhead();

  /// The newest shared page's texture, once the screens to come may draw from two pages: there are
  /// two, a texture is ready for the next, or the newest has less room than a screen's new pictures
  /// tend to take. Else 0.
  TextureId GrownPage() const;

  size_t Bytes() const;
  /// Counts the changes that no vertex shows: a picture drawn again in its place, a page dropped
  /// whose texture's name may come back.
  std::uint64_t Revision() const { return revision_; }
  /// The textures of the pictures of their own that went undrawn for a while and were given back,
  /// which the revision does not count: a frame drawn since reads none of them.
  const std::vector<TextureId>& Dropped() const { return dropped_; }
  void ForgetDropped() { dropped_.clear(); }

 private:
  /// Where a page is filled to, from its left edge to its right, as runs of the same depth.
  struct Run {
    int x = 0;
    int y = 0;  // the first free row below the run
    int width = 0;
  };
  struct Entry;
  struct Page {
    TextureId texture = 0;
    bool shared = false;  // pictures and letters packed together, else a picture of its own
    TextureKind kind{};
    int width = 0;
    int height = 0;
    /// Of a shared page's texture, which is only as tall as its pictures need (the shader scales
    /// its rows): a frame packs no deeper.
    int rows = 0;
    std::vector<Run> skyline;
    std::uint64_t lastUsed = 0;
    double lastUsedAt = 0;  // in real time

    size_t Bytes() const;
    /// The rows reached.
    int Depth() const;
    /// The lowest free place that the cell fits above that row, and of those the leftmost.
    std::optional<std::array<int, 2>> Reserve(int cellWidth, int cellHeight, int reach);
  };
  struct Entry {
    Page* page = nullptr;
    TextureKind kind{};
    int x = 0;  // of its cell, margin included
    int y = 0;
    int width = 0;
    int height = 0;
    AtlasRegion region;
    Handle<const Sprite> sprite;  // keeps the key from being reused
    int revision = -1;
    std::uint64_t drawn = 0;  // the last frame that drew it
  };
  struct Key {
    const void* sprite = nullptr;
    TextureKind kind{};
    std::array<int, 2> steps{};

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  /// A picture drawn aside, until it is packed.
  struct Aside {
    Key key;
    Handle<const Sprite> sprite;
    int revision = 0;
    std::shared_ptr<PictureAside> drawn;  // none where it is drawn only here
    std::uint64_t shower = 0;
    std::uint64_t askedIn = 0;      // the last frame that asked for it
    std::uint64_t shownElseIn = 0;  // the last frame that showed it for its object at another size
  };

  AtlasRegion SpriteRegion(const Sprite& sprite, TextureKind kind, std::array<int, 2> steps,
                           bool aside = false, std::uint64_t shower = 0);
  /// Its place, made if it has none.
  Entry& Place(const Key& key, const Sprite& sprite);
  /// Its pixels, drawn unless it holds those of its revision. `drawn` is what was drawn for it
  /// already, if anything.
  void Fill(Entry& entry, const Sprite& sprite, const Bitmap* drawn);
  /// Its place and its pixels.
  Entry& Pack(const Key& key, const Sprite& sprite, const Bitmap* drawn);
  void DrawAside(const Key& key, const Sprite& sprite, std::uint64_t shower);
  /// Drops the pictures drawn aside for an object that this frame showed with the same sprite at
  /// another size, and did not ask for: no frame is likely to show them.
  void DropUnshownAside();
  std::array<int, 2> PixelsOf(const Sprite& sprite, std::array<int, 2> steps) const;
  void PackDrawnAside();
  /// What is being drawn aside for that key, or was, taken from those that wait to be packed;
  /// nothing when its drawing had not started, which none then will, so that the frame draws it
  /// itself at once.
  std::shared_ptr<PictureAside> TakeAside(const Key& key);
  template <class Pixel>
  void Upload(const Entry& entry, const std::vector<Pixel>& pixels);
  /// A shared page's texture, made for the next page before it is needed.
  struct Spare {
    TextureId texture = 0;
    int rows = 0;
  };

  /// `alone` keeps it out of the shared pages, as one too large for them is.
  Entry Allocate(TextureKind kind, int width, int height, bool alone);
  /// Gives a new shared page its texture, at least `rows` tall: the spare, if it is tall enough.
  void MakeShared(Page& page, int rows);
  TextureId NewTexture(int rows);
  /// Makes a shared page's texture that tall, keeping what it holds: for a window at rest.
  void Regrow(Page& page, int rows);
  /// Packs a shared page's pictures and letters again, the tallest or the largest first, into a
  /// texture as tall as they then reach, if that is less than they reach where they lie: for a
  /// window at rest, as a page's pictures that came in one by one leave gaps. A picture that the
  /// last frame drew at one size leaves its other sizes behind then. Says whether it did.
  bool Repack(Page& page);
  void DropPage(std::list<Page>::iterator page, bool idle = false);
  /// Deletes the textures that the pages changed from, at rest, and has the driver let go of them
  /// if they did. Gives back `grew`.
  bool Released(bool grew);
  void Retire(TextureId texture);

  Gpu* gpu_;
  std::list<Page> pages_;
  std::unordered_map<Key, Entry, KeyHash> sprites_;
  std::unordered_map<GlyphId, Entry> glyphs_;
  std::vector<Aside> aside_;  // in the order asked
  std::vector<Key> placed_;   // by this frame, drawn once it is painted
  bool foreseeing_ = false;
  Spare spare_;
  /// Textures that this frame's triangles may still read, deleted when the next one begins.
  std::vector<TextureId> retired_;
  std::vector<TextureId> dropped_;
  TextureId plannedTextures_ = 0;
  std::uint64_t frame_ = 0;
  double now_ = 0;
  std::uint64_t revision_ = 0;
  float density_ = 1;  // the pixels to a unit that the pages were made for
  float lastDensity_ = 1;
  int steadyFrames_ = 0;
  /// Where the newest page's rows ahead began when a rest last made them, if one has.
  int aheadFrom_ = -1;
  /// A screen has packed pictures into rows made ahead, or started a page.
  bool grown_ = false;
  /// The window has rested; the next frame that packs nothing readies the next page's texture, if
  /// the newest is short of rows.
  bool rested_ = false;
  bool readyNext_ = false;
  bool packed_ = false;  // this frame has drawn pictures or letters into the pages
};

}  // namespace tresk
