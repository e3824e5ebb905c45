#pragma once

#include <list>
#include <optional>
#include <unordered_map>

#include "platform/engine/render/gpu.h"
#include "platform/engine/text/glyph_quad.h"

namespace tresk {

/// Where a picture lies in a texture.
struct AtlasRegion {
  TextureId texture = 0;
  int layer = 0;
  /// The texture coordinates of the picture's bottom left, and from there to its top right.
  Vector2 origin;
  Vector2 extent;
  /// Every pixel of the picture hides what lies below it.
  bool opaque = false;

  Vector2 At(Vector2 uv) const { return origin + extent * uv; }
};

/// Rasterizes sprites and glyphs the first time that they are drawn at a size, and packs them into
/// shared pages, which are the layers of one texture array that grows a layer at a time (letters
/// take a corner of theirs). Past its budget it drops the pages that were used longest ago.
class Atlas {
 public:
  static constexpr size_t kBudgetBytes = 128 << 20;

  /// Without a device it only plans where everything would go, which is enough to count calls.
  explicit Atlas(Gpu* gpu) : gpu_(gpu) {}
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  /// Regions stay valid until the next call.
  void BeginFrame();

  /// `scale` is how much the sprite is enlarged, in world units.
  AtlasRegion Picture(const Sprite& sprite, Vector2 scale);
  /// In a texture of its own, which repeats.
  AtlasRegion Pattern(const Sprite& sprite);
  AtlasRegion Glyph(GlyphId glyph);

  size_t Bytes() const { return bytes_; }
  /// Counts the changes that no vertex shows: a picture drawn again in its place, a page dropped
  /// whose texture's name may come back.
  std::uint64_t Revision() const { return revision_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };
  struct Page {
    TextureId texture = 0;
    int layer = 0;
    bool shared = false;  // a layer of the kind's array, else a texture of its own
    TextureKind kind{};
    int width = 0;
    int height = 0;
    int x0 = 0;  // of its corner of the layer
    int y0 = 0;
    /// A page of pictures whose bottom right quarter holds a page of letters.
    bool lendsCorner = false;
    std::vector<Shelf> shelves;
    std::uint64_t lastUsed = 0;

    size_t Bytes() const;
    /// Whether its bottom right quarter is still empty, for a page of letters.
    bool CanLendCorner() const;
    std::optional<std::array<int, 2>> Reserve(int cellWidth, int cellHeight);
  };
  struct Entry {
    Page* page = nullptr;
    int x = 0;  // of its cell, margin included
    int y = 0;
    int width = 0;
    int height = 0;
    AtlasRegion region;
    Handle<const Sprite> sprite;  // keeps the key from being reused
    int revision = -1;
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

  AtlasRegion SpriteRegion(const Sprite& sprite, TextureKind kind, std::array<int, 2> steps);
  template <class Pixel>
  void Upload(const Entry& entry, const std::vector<Pixel>& pixels);
  /// The layers of the shared pages that a kind is kept in.
  struct Layers {
    TextureId texture = 0;
    std::vector<int> taken;  // the pages on each layer
  };

  Entry Allocate(TextureKind kind, int width, int height);
  static TextureKind StorageOf(TextureKind kind);
  /// A free layer of the array that holds that kind, which grows if it has none.
  int TakeLayer(TextureKind kind);
  /// A page of letters in the free corner of a page of pictures, if one has it.
  std::optional<Page> BorrowCorner();
  void DropPage(std::list<Page>::iterator page);
  void Retire(TextureId texture);

  Gpu* gpu_;
  std::list<Page> pages_;
  std::unordered_map<Key, Entry, KeyHash> sprites_;
  std::unordered_map<GlyphId, Entry> glyphs_;
  std::array<Layers, 3> layers_;  // by kind
  /// Textures that this frame's triangles may still read, deleted when the next one begins.
  std::vector<TextureId> retired_;
  TextureId plannedTextures_ = 0;
  size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t revision_ = 0;
  float density_ = 1;  // the pixels to a unit that the pages were made for
  float lastDensity_ = 1;
  int steadyFrames_ = 0;
};

}  // namespace tresk
