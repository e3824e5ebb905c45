#include "platform/engine/render/atlas.h"

#include "platform/base/saturate.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/text/fonts.h"

namespace tresk {
namespace {

constexpr int kPageSize = Gpu::kPageSize;
/// Distance fields take a corner of a shared page, as on a page of their own of this side.
constexpr int kFieldPageSize = 1024;
constexpr int kLargestShared = 600;
constexpr int kLargestPicture = 4096;
/// How many frames a picture of its own is kept without being drawn.
constexpr std::uint64_t kIdleFrames = 600;

/// A sprite is rasterized at sizes this many steps to a doubling, so that one which is being
/// resized does not fill the pages.
constexpr float kStepsPerOctave = 4;
constexpr float kSmallestScale = 1.f / 16;
constexpr float kLargestScale = 4;

int Margin(TextureKind kind) { return kind == TextureKind::Pattern ? 0 : 2; }

int StepFor(float scale) {
  if (scale == 1) return 0;
  const float octaves = std::log2(std::clamp(std::abs(scale), kSmallestScale, kLargestScale));
  return SaturateToInt(std::ceil(octaves * kStepsPerOctave - 0.2f));
}

/// Repeats the edge pixels outward, so that filtering never reaches a neighbour.
template <class Pixel>
std::vector<Pixel> WithMargin(const std::vector<Pixel>& pixels, int width, int height, int margin) {
  std::vector<Pixel> padded;
  padded.reserve(static_cast<size_t>(width + 2 * margin) * (height + 2 * margin));
  for (int y = -margin; y < height + margin; ++y) {
    const Pixel* row = &pixels[static_cast<size_t>(std::clamp(y, 0, height - 1)) * width];
    padded.insert(padded.end(), margin, row[0]);
    padded.insert(padded.end(), row, row + width);
    padded.insert(padded.end(), margin, row[width - 1]);
  }
  return padded;
}

Vector2 ToVector(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

size_t Atlas::Page::Bytes() const {
  if (shared) return static_cast<size_t>(width) * height * 4;
  return static_cast<size_t>(width) * height * (kind == TextureKind::DistanceField ? 1 : 4);
}

/// Shared pages of distance fields are layers of the pictures' array, their values in red.
TextureKind Atlas::StorageOf(TextureKind kind) {
  return kind == TextureKind::DistanceField ? TextureKind::Picture : kind;
}

bool Atlas::Page::CanLendCorner() const {
  // The quarter is free while no shelf that reaches into it holds pictures past the middle: the
  // tall shelves lower down mostly hold a picture or two at their left.
  return shared && kind == TextureKind::Picture && !lendsCorner &&
         std::ranges::all_of(shelves, [&](const Shelf& shelf) {
           return shelf.y + shelf.height <= height / 2 || shelf.used <= width / 2;
         });
}

std::optional<std::array<int, 2>> Atlas::Page::Reserve(int cellWidth, int cellHeight) {
  // A shelf that reaches into a lent corner ends where the corner begins.
  const auto widthAt = [&](int top, int shelfHeight) {
    return lendsCorner && top + shelfHeight > height / 2 ? width / 2 : width;
  };
  auto shelf = std::ranges::find_if(shelves, [&](const Shelf& candidate) {
    const bool suits = candidate.height >= cellHeight && candidate.height <= cellHeight * 3 / 2;
    return suits && candidate.used + cellWidth <= widthAt(candidate.y, candidate.height);
  });
  if (shelf == shelves.end()) {
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (cellWidth > widthAt(top, cellHeight) || top + cellHeight > height) return {};
    shelf = shelves.insert(shelves.end(), {top, cellHeight});
  }
  return std::array{std::exchange(shelf->used, shelf->used + cellWidth), shelf->y};
}

size_t Atlas::KeyHash::operator()(const Key& key) const {
  return std::hash<const void*>()(key.sprite) +
         static_cast<size_t>(key.steps[0] * 64 + key.steps[1]);
}

Atlas::~Atlas() {
  while (!pages_.empty()) DropPage(pages_.begin());
  if (gpu_) std::ranges::for_each(retired_, [&](TextureId id) { gpu_->DeleteTexture(id); });
}

void Atlas::Retire(TextureId texture) {
  if (gpu_) retired_.push_back(texture);
}

void Atlas::BeginFrame() {
  ++frame_;
  if (gpu_) std::ranges::for_each(retired_, [&](TextureId id) { gpu_->DeleteTexture(id); });
  retired_.clear();
  // While the window is being resized, the pictures are remade only now and then.
  const float density = View::PixelsPerUnit();
  const bool steady = density == std::exchange(lastDensity_, density);
  steadyFrames_ = steady ? steadyFrames_ + 1 : 0;
  if (density != density_ && (steadyFrames_ > 10 || std::abs(density / density_ - 1) > 0.2f)) {
    density_ = density;
    while (!pages_.empty()) DropPage(pages_.begin());
  }
  while (bytes_ > kBudgetBytes) DropPage(std::ranges::min_element(pages_, {}, &Page::lastUsed));
  // A picture of its own that has not been drawn for a while (the splash's, a closed popup's)
  // gives its memory back; it is drawn again if it comes back.
  for (auto page = pages_.begin(); page != pages_.end();) {
    const auto next = std::next(page);
    if (!page->shared && frame_ - page->lastUsed > kIdleFrames) DropPage(page);
    page = next;
  }
}

AtlasRegion Atlas::Picture(const Sprite& sprite, Vector2 scale) {
  std::array steps{StepFor(scale.x), StepFor(scale.y)};
  if (!sprite.IsScalable()) {
    for (int& step : steps) step = std::min(step, StepFor(1 / density_));
  }
  return SpriteRegion(sprite, TextureKind::Picture, steps);
}

AtlasRegion Atlas::Pattern(const Sprite& sprite) {
  return SpriteRegion(sprite, TextureKind::Pattern, {});
}

AtlasRegion Atlas::Glyph(GlyphId glyph) {
  auto found = glyphs_.find(glyph);
  if (found == glyphs_.end()) {
    constexpr TextureKind kKind = TextureKind::DistanceField;
    // A plan takes every glyph for a square of the font size.
    const DistanceField field = gpu_
                                    ? Fonts::Get().RenderField(glyph)
                                    : DistanceField{DistanceField::kSize, DistanceField::kSize, {}};
    found = glyphs_.emplace(glyph, Allocate(kKind, field.width, field.height)).first;
    if (gpu_) Upload(found->second, field.values);
  }
  found->second.page->lastUsed = frame_;
  return found->second.region;
}

AtlasRegion Atlas::SpriteRegion(const Sprite& sprite, TextureKind kind, std::array<int, 2> steps) {
  const Key key{Handle(&sprite).Identity(), kind, steps};
  auto found = sprites_.find(key);
  if (found == sprites_.end()) {
    const auto pixels = [&](int axis) {
      float scale = density_ * std::exp2(static_cast<float>(steps[axis]) / kStepsPerOctave);
      if (!sprite.IsScalable() && scale > 0.95f) scale = 1;
      return std::clamp(SaturateToInt(sprite.Size()[axis] * scale + 0.5f), 1, kLargestPicture - 4);
    };
    found = sprites_.emplace(key, Allocate(kind, pixels(0), pixels(1))).first;
    found->second.sprite = &sprite;
  }
  Entry& entry = found->second;
  if (const int was = std::exchange(entry.revision, sprite.Revision());
      was != sprite.Revision() && gpu_) {
    const Bitmap picture = sprite.Rasterize(entry.width, entry.height);
    entry.region.opaque = std::ranges::all_of(
        picture.pixels, [](std::uint32_t pixel) { return pixel >= 0xFF000000u; });
    Upload(entry, picture.pixels);
    if (was != -1) ++revision_;
  }
  entry.page->lastUsed = frame_;
  return entry.region;
}

template <class Pixel>
void Atlas::Upload(const Entry& entry, const std::vector<Pixel>& pixels) {
  const Page& page = *entry.page;
  const int margin = Margin(page.kind);
  const auto padded = WithMargin(pixels, entry.width, entry.height, margin);
  const auto upload = [&](TextureKind kind, const void* data) {
    gpu_->Upload(page.texture, kind, page.layer, entry.x, entry.y, entry.width + 2 * margin,
                 entry.height + 2 * margin, data);
  };
  if constexpr (sizeof(Pixel) == 1) {
    if (page.shared) {
      // Read back as red, nothing else and opaque, as from a texture of one channel.
      std::vector<std::uint32_t> red(padded.size());
      std::ranges::transform(padded, red.begin(),
                             [](Pixel value) { return 0xFF000000u | std::uint32_t{value}; });
      return upload(StorageOf(page.kind), red.data());
    }
  }
  upload(page.kind, padded.data());
}

Atlas::Entry Atlas::Allocate(TextureKind kind, int width, int height) {
  const int margin = Margin(kind);
  const int cellWidth = width + 2 * margin;
  const int cellHeight = height + 2 * margin;
  const auto place = [&](Page& page) -> std::optional<Entry> {
    const auto cell = page.kind == kind ? page.Reserve(cellWidth, cellHeight) : std::nullopt;
    if (!cell) return {};
    const int x = page.x0 + (*cell)[0];
    const int y = page.y0 + (*cell)[1];
    const Vector2 size =
        page.shared ? ToVector(kPageSize, kPageSize) : ToVector(page.width, page.height);
    // Rows are stored from the top.
    return Entry{&page,
                 x,
                 y,
                 width,
                 height,
                 {page.texture, page.layer, ToVector(x + margin, y + margin + height) / size,
                  ToVector(width, -height) / size}};
  };

  const bool large = std::max(cellWidth, cellHeight) > kPageSize ||
                     std::min(cellWidth, cellHeight) > kLargestShared;
  const bool alone = large || kind == TextureKind::Pattern;
  for (auto page = pages_.rbegin(); !alone && page != pages_.rend(); ++page) {
    if (const auto entry = place(*page)) return *entry;
  }
  const int side = kind == TextureKind::DistanceField ? kFieldPageSize : kPageSize;
  Page page{.shared = !alone,
            .kind = kind,
            .width = alone ? cellWidth : side,
            .height = alone ? cellHeight : side};
  if (alone) {
    page.texture = gpu_ ? gpu_->CreateTexture(kind, page.width, page.height) : ++plannedTextures_;
  } else if (auto corner = kind == TextureKind::DistanceField ? BorrowCorner() : std::nullopt) {
    page = *corner;
  } else {
    page.layer = TakeLayer(StorageOf(kind));
    page.texture = layers_[static_cast<size_t>(StorageOf(kind))].texture;
  }
  bytes_ += page.Bytes();
  return *place(pages_.emplace_back(std::move(page)));
}

std::optional<Atlas::Page> Atlas::BorrowCorner() {
  const auto lender = std::ranges::find_if(pages_, &Page::CanLendCorner);
  if (lender == pages_.end()) return {};
  lender->lendsCorner = true;
  ++layers_[static_cast<size_t>(TextureKind::Picture)].taken[static_cast<size_t>(lender->layer)];
  return Page{.texture = lender->texture,
              .layer = lender->layer,
              .shared = true,
              .kind = TextureKind::DistanceField,
              .width = kFieldPageSize,
              .height = kFieldPageSize,
              .x0 = kPageSize - kFieldPageSize,
              .y0 = kPageSize - kFieldPageSize};
}

int Atlas::TakeLayer(TextureKind kind) {
  constexpr int side = kPageSize;
  Layers& layers = layers_[static_cast<size_t>(kind)];
  const auto free = std::ranges::find(layers.taken, 0);
  if (free != layers.taken.end()) {
    *free = 1;
    return static_cast<int>(free - layers.taken.begin());
  }
  const int count = static_cast<int>(layers.taken.size());
  const TextureId was = layers.texture;
  if (!gpu_) {
    if (was == 0) layers.texture = ++plannedTextures_;
  } else if (was == 0) {
    layers.texture = gpu_->CreateTexture(kind, side, side);
  } else {
    // The triangles painted so far in this frame read the old array, which lives until the next.
    layers.texture = gpu_->GrowTexture(was, kind, side, side, count, count + 1);
    Retire(was);
  }
  if (layers.texture != was) {
    for (Page& page : pages_) {
      if (page.shared && StorageOf(page.kind) == kind) page.texture = layers.texture;
    }
    const auto follow = [&](auto& entries) {
      for (auto& [key, entry] : entries) {
        if (entry.page->shared && StorageOf(entry.page->kind) == kind) {
          entry.region.texture = layers.texture;
        }
      }
    };
    follow(sprites_);
    follow(glyphs_);
    ++revision_;
  }
  layers.taken.push_back(1);
  return count;
}

void Atlas::DropPage(std::list<Page>::iterator page) {
  const auto onPage = [&](const auto& pair) { return pair.second.page == &*page; };
  std::erase_if(sprites_, onPage);
  std::erase_if(glyphs_, onPage);
  if (page->shared) {
    Layers& layers = layers_[static_cast<size_t>(StorageOf(page->kind))];
    --layers.taken[static_cast<size_t>(page->layer)];
    // A layer left free is taken again by the next page of its kind; an array with none taken
    // goes.
    if (std::ranges::all_of(layers.taken, [](int pages) { return pages == 0; })) {
      if (gpu_) gpu_->DeleteTexture(layers.texture);
      layers = {};
    }
  } else if (gpu_) {
    gpu_->DeleteTexture(page->texture);
  }
  ++revision_;
  bytes_ -= page->Bytes();
  pages_.erase(page);
}

}  // namespace tresk
