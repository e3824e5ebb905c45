#include "platform/engine/render/atlas.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/saturate.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/text/fonts.h"

namespace tresk {
namespace {

constexpr int kPageSize = Gpu::kPageSize;
/// A shared page's texture grows this many rows at a time, from as many as home fills at a unit to
/// the pixel: growing copies it, and the driver may keep the old copy for a while. Home fills more
/// than it shows at last, as its logo is first drawn at the size that it has before the events'
/// buttons take their rows: some 700 rows for a player's first home, and up to 1000 for one with
/// every feature open, a club and a league.
constexpr int kRowStep = 256;
constexpr float kFirstRows = 1024;
/// The driver builds a variant of a program for each kind of texture in each of a batch's slots,
/// and a side that is a power of two makes a kind of its own. So no page's texture is as tall as
/// one, and a page holds that many rows fewer than its side: a page that grows, and a batch that
/// reads two pages in either order, find the variants that are there.
constexpr int kPageRows = kPageSize - kRowStep / 2;
/// The rows that the shared pages grow by ahead at rest: about what a screen's new pictures take at
/// a unit to the pixel. A page that a frame starts is only as tall as these (`Stepped`), which
/// bounds the texture that a frame makes: the driver fills all of it before the frame goes on,
/// some 0.65 ms a megabyte.
constexpr int kRowsAhead = 512;
constexpr int kLargestPicture = 4096;
/// How long a picture of its own is kept without being drawn: frames, or seconds of a screen that
/// draws few.
constexpr std::uint64_t kIdleFrames = 600;
constexpr double kIdleSeconds = 5;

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

int Stepped(int rows) {
  const int stepped = std::min((rows + kRowStep - 1) / kRowStep * kRowStep, kPageRows);
  return std::has_single_bit(static_cast<unsigned>(stepped)) ? stepped + kRowStep / 2 : stepped;
}

/// Home's page at rest keeps only the rows that its pictures reach, to this step: that texture is
/// made once, by no frame, and the rows of a coarser step would hold nothing.
constexpr int kFitStep = 64;

int Fitted(int rows) {
  const int fitted = std::min((rows + kFitStep - 1) / kFitStep * kFitStep, kPageRows);
  return std::has_single_bit(static_cast<unsigned>(fitted)) ? fitted + kFitStep : fitted;
}

Vector2 ToVector(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

/// See `AtlasRegion::opaqueParts`. The pixels next to a part count too, as filtering reads them.
std::array<Rect, 2> OpaqueParts(const Sprite& sprite, const Bitmap& picture) {
  // In the picture's pixels, from the top left.
  const auto opaque = [&](int left, int top, int right, int bottom) {
    if (left < 0 || top < 0 || right > picture.width || bottom > picture.height) return false;
    for (int y = top; y < bottom; ++y) {
      const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
      if (!std::all_of(row + left, row + right,
                       [](std::uint32_t pixel) { return pixel >= 0xFF000000u; })) {
        return false;
      }
    }
    return true;
  };
  if (opaque(0, 0, picture.width, picture.height)) return {Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}};
  // The middle: a nine-sliced picture's, or else as far as it is opaque around the centre, as a
  // card's face within its rounded corners.
  const Insets& border = sprite.Border();
  const Vector2 scale = ToVector(picture.width, picture.height) / sprite.Size();
  const auto pixel = [](float edge) { return SaturateToInt(edge); };
  const bool sliced = border != Insets{};
  int left = sliced ? pixel(std::floor(border.left * scale.x)) : picture.width / 2;
  int top = sliced ? pixel(std::floor(border.top * scale.y)) : picture.height / 2;
  int right = sliced ? pixel(std::ceil(picture.width - border.right * scale.x)) : left + 1;
  int bottom = sliced ? pixel(std::ceil(picture.height - border.bottom * scale.y)) : top + 1;
  if (left >= right || top >= bottom || !opaque(left - 1, top - 1, right + 1, bottom + 1)) {
    return {};
  }
  for (bool grew = !sliced; grew;) {
    grew = false;
    if (opaque(left - 2, top - 1, left - 1, bottom + 1)) {
      --left;
      grew = true;
    }
    if (opaque(right + 1, top - 1, right + 2, bottom + 1)) {
      ++right;
      grew = true;
    }
    if (opaque(left - 1, top - 2, right + 1, top - 1)) {
      --top;
      grew = true;
    }
    if (opaque(left - 1, bottom + 1, right + 1, bottom + 2)) {
      ++bottom;
      grew = true;
    }
  }
  // Each side's band reaches as far as its pixels and those beyond them are opaque.
  const int middleLeft = left;
  const int middleTop = top;
  const int middleRight = right;
  const int middleBottom = bottom;
  while (opaque(left - 2, middleTop - 1, left - 1, middleBottom + 1)) --left;
  while (opaque(right + 1, middleTop - 1, right + 2, middleBottom + 1)) ++right;
  while (opaque(middleLeft - 1, top - 2, middleRight + 1, top - 1)) --top;
  while (opaque(middleLeft - 1, bottom + 1, middleRight + 1, bottom + 2)) ++bottom;
  const Vector2 size = ToVector(picture.width, picture.height);
  const auto uv = [&](int x0, int y0, int x1, int y1) {
    return Rect::FromMinMax(
        Vector2{static_cast<float>(x0), size.y - static_cast<float>(y1)} / size,
        Vector2{static_cast<float>(x1), size.y - static_cast<float>(y0)} / size);
  };
  return {uv(left, middleTop, right, middleBottom), uv(middleLeft, top, middleRight, bottom)};
}

}  // namespace

size_t Atlas::Page::Bytes() const {
  if (shared) return static_cast<size_t>(kPageSize) * rows * 4;
  return static_cast<size_t>(width) * height * (kind == TextureKind::DistanceField ? 1 : 4);
}

int Atlas::Page::Depth() const { return std::ranges::max(skyline, {}, &Run::y).y; }

std::optional<std::array<int, 2>> Atlas::Page::Reserve(int cellWidth, int cellHeight, int reach) {
  std::optional<std::array<int, 2>> best;
  for (auto run = skyline.begin(); run != skyline.end() && run->x + cellWidth <= width; ++run) {
    int top = 0;
    for (auto under = run; under != skyline.end() && under->x < run->x + cellWidth; ++under) {
      top = std::max(top, under->y);
    }
    if (top + cellHeight <= reach && (!best || top < (*best)[1])) best = std::array{run->x, top};
  }
  if (!best) return {};
  // The cell's bottom becomes the skyline under it; what it covers of the runs goes.
  const auto [x, top] = *best;
  const int right = x + cellWidth;
  std::vector<Run> after;
  for (const Run& run : skyline) {
    const int end = run.x + run.width;
    if (run.x == x) after.push_back({x, top + cellHeight, cellWidth});
    if (end <= x || run.x >= right) {
      after.push_back(run);
    } else if (end > right) {
      after.push_back({right, run.y, end - right});
    }
  }
  skyline.clear();
  for (const Run& run : after) {
    if (!skyline.empty() && skyline.back().y == run.y) {
      skyline.back().width += run.width;
    } else {
      skyline.push_back(run);
    }
  }
  return best;
}

size_t Atlas::KeyHash::operator()(const Key& key) const {
  return std::hash<const void*>()(key.sprite) +
         static_cast<size_t>(key.steps[0] * 64 + key.steps[1]);
}

Atlas::~Atlas() {
  while (!pages_.empty()) DropPage(pages_.begin());
  Retire(spare_.texture);
  if (gpu_) std::ranges::for_each(retired_, [&](TextureId id) { gpu_->DeleteTexture(id); });
}

size_t Atlas::Bytes() const {
  size_t bytes = static_cast<size_t>(kPageSize) * spare_.rows * 4;
  for (const Page& page : pages_) bytes += page.Bytes();
  return bytes;
}

void Atlas::Retire(TextureId texture) {
  if (gpu_ && texture != 0) retired_.push_back(texture);
}

void Atlas::BeginFrame() {
  ++frame_;
  packed_ = false;
  // Left by a paint that failed: they are placed again when next shown.
  placed_.clear();
  now_ = Clock::RealTime();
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
  while (Bytes() > kBudgetBytes) DropPage(std::ranges::min_element(pages_, {}, &Page::lastUsed));
  PackDrawnAside();
  // A picture of its own that has not been drawn for a while (the splash's, a closed popup's)
  // gives its memory back; it is drawn again if it comes back. What the last frame drew stays, so
  // a still screen keeps all that it shows.
  for (auto page = pages_.begin(); page != pages_.end();) {
    const auto next = std::next(page);
    const std::uint64_t frames = frame_ - page->lastUsed;
    if (!page->shared && frames > 1 &&
        (frames > kIdleFrames || now_ - page->lastUsedAt > kIdleSeconds)) {
      DropPage(page, true);
    }
    page = next;
  }
}

AtlasRegion Atlas::Picture(const Sprite& sprite, Vector2 scale, bool aside, std::uint64_t shower) {
  std::array steps{StepFor(scale.x), StepFor(scale.y)};
  if (!sprite.IsScalable()) {
    for (int& step : steps) step = std::min(step, StepFor(1 / density_));
  }
  return SpriteRegion(sprite, TextureKind::Picture, steps, aside && gpu_, shower);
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
    found = glyphs_.emplace(glyph, Allocate(kKind, field.width, field.height, false)).first;
    if (gpu_) Upload(found->second, field.values);
  }
  found->second.page->lastUsed = frame_;
  found->second.page->lastUsedAt = now_;
  return found->second.region;
}

AtlasRegion Atlas::SpriteRegion(const Sprite& sprite, TextureKind kind, std::array<int, 2> steps,
                                bool aside, std::uint64_t shower) {
  const Key key{Handle(&sprite).Identity(), kind, steps};
  if (!foreseeing_ && shower != 0) {
    for (Aside& waiting : aside_) {
      if (waiting.shower == shower && waiting.key.sprite == key.sprite && waiting.key != key) {
        waiting.shownElseIn = frame_;
      }
    }
  }
  auto found = sprites_.find(key);
  if (found == sprites_.end() && (foreseeing_ || aside)) {
    DrawAside(key, sprite, shower);
    return {};
  }
  const bool stale = found == sprites_.end() || found->second.revision != sprite.Revision();
  Entry& entry = stale && !gpu_ ? Pack(key, sprite, nullptr)
                 : stale        ? Place(key, sprite)
                                : found->second;
  entry.page->lastUsed = frame_;
  entry.page->lastUsedAt = now_;
  entry.drawn = frame_;
  if (!stale || !gpu_) return entry.region;
  // Drawn with the frame's other new pictures once it is painted (see `DrawPlaced`).
  if (std::ranges::find(placed_, key) == placed_.end()) placed_.push_back(key);
  AtlasRegion region = entry.region;
  region.opaque = false;
  region.opaqueParts = {};
  return region;
}

Atlas::Entry& Atlas::Place(const Key& key, const Sprite& sprite) {
  auto found = sprites_.find(key);
  if (found == sprites_.end()) {
    const auto [width, height] = PixelsOf(sprite, key.steps);
    // One drawn at less than the screen's resolution fills much of it: were it to share a page,
    // the pages would grow by its rows.
    const bool alone = sprite.Resolution() < 1;
    found = sprites_.emplace(key, Allocate(key.kind, width, height, alone)).first;
    found->second.sprite = &sprite;
  }
  return found->second;
}

Atlas::Entry& Atlas::Pack(const Key& key, const Sprite& sprite, const Bitmap* drawn) {
  Entry& entry = Place(key, sprite);
  Fill(entry, sprite, drawn);
  return entry;
}

bool Atlas::DrawPlaced() {
  if (placed_.empty()) return false;
  struct Placed {
    Entry* entry;
    const Sprite* sprite;
    std::shared_ptr<PictureAside> aside;
  };
  std::vector<Placed> placed;
  std::vector<Sprite::Wanted> wanted;
  for (const Key& key : std::exchange(placed_, {})) {
    const auto found = sprites_.find(key);
    if (found == sprites_.end() || !found->second.sprite) continue;
    Entry& entry = found->second;
    // Those that the helper draws aside are waited for once the others are drawn, beside them.
    std::shared_ptr<PictureAside> aside = TakeAside(key);
    if (!aside) wanted.push_back({entry.sprite.Get(), entry.width, entry.height});
    placed.push_back({&entry, entry.sprite.Get(), std::move(aside)});
  }
  const std::vector<Bitmap> pictures = Sprite::RasterizeTogether(wanted);
  auto next = pictures.begin();
  bool hides = false;
  for (const auto& [entry, sprite, aside] : placed) {
    const std::shared_ptr<const Bitmap> drawn = aside ? aside->Take() : nullptr;
    Fill(*entry, *sprite, aside ? drawn.get() : &*next++);
    hides = hides || !entry->region.opaqueParts[0].IsEmpty();
  }
  return hides;
}

void Atlas::Fill(Entry& entry, const Sprite& sprite, const Bitmap* drawn) {
  if (const int was = std::exchange(entry.revision, sprite.Revision());
      was != sprite.Revision() && gpu_) {
    Bitmap own;
    const bool fits = drawn && drawn->width == entry.width && drawn->height == entry.height;
    const Bitmap& picture = fits ? *drawn : (own = sprite.Rasterize(entry.width, entry.height));
    entry.region.opaqueParts = OpaqueParts(sprite, picture);
    entry.region.opaque = entry.region.opaqueParts[0] == Rect{0, 0, 1, 1};
    Upload(entry, picture.pixels);
    if (was != -1) ++revision_;
  }
}

void Atlas::DrawAside(const Key& key, const Sprite& sprite, std::uint64_t shower) {
  if (!gpu_) return;
  if (const auto found = std::ranges::find(aside_, key, &Aside::key); found != aside_.end()) {
    found->askedIn = frame_;
    return;
  }
  const auto [width, height] = PixelsOf(sprite, key.steps);
  aside_.push_back({.key = key,
                    .sprite = &sprite,
                    .revision = sprite.Revision(),
                    .drawn = sprite.RasterizeAside(width, height),
                    .shower = shower,
                    .askedIn = frame_});
}

void Atlas::DropUnshownAside() {
  std::erase_if(aside_, [&](const Aside& aside) {
    if (aside.shownElseIn != frame_ || aside.askedIn == frame_) return false;
    // One that has started is left to end: nothing waits for it.
    if (aside.drawn) aside.drawn->TakeBack();
    return true;
  });
}

std::array<int, 2> Atlas::PixelsOf(const Sprite& sprite, std::array<int, 2> steps) const {
  const auto pixels = [&](int axis) {
    float scale = density_ * sprite.Resolution() *
                  std::exp2(static_cast<float>(steps[axis]) / kStepsPerOctave);
    if (!sprite.IsScalable() && scale > 0.95f) scale = 1;
    return std::clamp(SaturateToInt(sprite.Size()[axis] * scale + 0.5f), 1, kLargestPicture - 4);
  };
  return {pixels(0), pixels(1)};
}

std::shared_ptr<PictureAside> Atlas::TakeAside(const Key& key) {
  const auto found = std::ranges::find(aside_, key, &Aside::key);
  if (found == aside_.end()) return nullptr;
  const Aside aside = *found;
  aside_.erase(found);
  // The frame cannot wait for the next: it waits for a drawing under way, which takes no longer
  // than drawing it here again, and takes back one that waits behind others to draw it now, with
  // the frame's other new pictures.
  if (!aside.sprite || !aside.drawn || aside.revision != aside.sprite->Revision()) return nullptr;
  return aside.drawn->TakeBack() ? nullptr : aside.drawn;
}

/// Uploads take the main thread, and some grow the pages: a frame packs a large picture at most,
/// or what it can in a couple of milliseconds, as pictures that only the main thread draws.
void Atlas::PackDrawnAside() {
  constexpr int kPixelsPerFrame = 1 << 18;
  constexpr double kSecondsPerFrame = 0.002;
  const double until = Clock::RealTime() + kSecondsPerFrame;
  int packed = 0;
  for (size_t i = 0; i < aside_.size() && packed < kPixelsPerFrame &&
                     (packed == 0 || Clock::RealTime() < until);) {
    if (aside_[i].drawn && !aside_[i].drawn->IsDone()) {
      ++i;
      continue;
    }
    const Aside aside = aside_[i];
    aside_.erase(aside_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!aside.sprite || sprites_.contains(aside.key)) continue;
    const auto drawn =
        aside.drawn && aside.revision == aside.sprite->Revision() ? aside.drawn->Take() : nullptr;
    const Entry& entry = Pack(aside.key, *aside.sprite, drawn.get());
    entry.page->lastUsed = frame_;
    entry.page->lastUsedAt = now_;
    packed += entry.width * entry.height;
  }
}

void Atlas::EndFrame() {
  DrawPlaced();
  DropUnshownAside();
  // A frame that packs pictures, such as the first of a popup that comes over a screen, is long
  // enough without that texture.
  if (packed_ || !std::exchange(readyNext_, false) || spare_.texture != 0) return;
  const auto newest = std::ranges::find_if(pages_.rbegin(), pages_.rend(), &Page::shared);
  if (newest != pages_.rend() && newest->rows - newest->Depth() < kRowsAhead) {
    spare_.rows = Stepped(kRowsAhead);
    spare_.texture = NewTexture(spare_.rows);
  }
}

template <class Pixel>
void Atlas::Upload(const Entry& entry, const std::vector<Pixel>& pixels) {
  packed_ = true;
  const Page& page = *entry.page;
  const int margin = Margin(entry.kind);
  const auto padded = WithMargin(pixels, entry.width, entry.height, margin);
  const auto upload = [&](TextureKind kind, const void* data) {
    gpu_->Upload(page.texture, kind, entry.x, entry.y, entry.width + 2 * margin,
                 entry.height + 2 * margin, data);
  };
  if constexpr (sizeof(Pixel) == 1) {
    if (page.shared) {
      // Read back as red, nothing else and opaque, as from a texture of one channel.
      std::vector<std::uint32_t> red(padded.size());
      std::ranges::transform(padded, red.begin(),
                             [](Pixel value) { return 0xFF000000u | std::uint32_t{value}; });
      return upload(page.kind, red.data());
    }
  }
  upload(page.kind, padded.data());
}

Atlas::Entry Atlas::Allocate(TextureKind kind, int width, int height, bool alone) {
  const int margin = Margin(kind);
  const int cellWidth = width + 2 * margin;
  const int cellHeight = height + 2 * margin;
  const auto place = [&](Page& page) -> std::optional<Entry> {
    // A frame packs a shared page only as deep as its texture reaches. A plan, which makes no
    // textures, deepens its pages there and then, as a window's grow at rest between its screens.
    const auto cell =
        page.Reserve(cellWidth, cellHeight, gpu_ && page.shared ? page.rows : page.height);
    if (!cell) return {};
    const auto [x, y] = *cell;
    if (page.shared && page.Depth() > page.rows) page.rows = Stepped(page.Depth() + kRowsAhead);
    const Vector2 size =
        page.shared ? ToVector(kPageSize, kPageSize) : ToVector(page.width, page.height);
    // Rows are stored from the top.
    return Entry{&page,
                 kind,
                 x,
                 y,
                 width,
                 height,
                 {page.texture, ToVector(x + margin, y + margin + height) / size,
                  ToVector(width, -height) / size}};
  };

  // Pictures and letters share pages, the letters' fields in the red of a picture's pixels. One
  // taller than the rows that the pages keep ahead would most often start a page, taller than a
  // frame makes one: in a texture of its own it costs only its own pixels.
  alone = alone || cellWidth > kPageSize || cellHeight > kRowsAhead || kind == TextureKind::Pattern;
  for (auto page = pages_.rbegin(); !alone && page != pages_.rend(); ++page) {
    if (!page->shared) continue;
    if (auto entry = place(*page)) return *entry;
  }
  Page page{.shared = !alone,
            .kind = alone ? kind : TextureKind::Picture,
            .width = alone ? cellWidth : kPageSize,
            .height = alone ? cellHeight : kPageRows};
  page.skyline = {{0, 0, page.width}};
  if (alone) {
    page.texture = gpu_ ? gpu_->CreateTexture(kind, page.width, page.height) : ++plannedTextures_;
  } else {
    MakeShared(page, cellHeight);
  }
  return *place(pages_.emplace_back(std::move(page)));
}

void Atlas::MakeShared(Page& page, int rows) {
  const bool first = std::ranges::none_of(pages_, &Page::shared);
  if (!first) grown_ = true;
  if (spare_.texture != 0 && spare_.rows >= Stepped(rows)) {
    page.texture = spare_.texture;
    page.rows = std::exchange(spare_, {}).rows;
    return;
  }
  // The first is as tall as home fills. A later one, which a frame makes, as tall as the rows
  // kept ahead, which the pictures that share the pages never outgrow.
  page.rows =
      first ? std::max(Stepped(rows), Stepped(SaturateToInt(kFirstRows * density_ * density_)))
            : Stepped(std::max(rows, kRowsAhead));
  page.texture = NewTexture(page.rows);
}

TextureId Atlas::NewTexture(int rows) {
  if (!gpu_) return ++plannedTextures_;
  return gpu_->CreateTexture(TextureKind::Picture, kPageSize, rows, kPageSize);
}

void Atlas::Regrow(Page& page, int rows) {
  const int was = std::exchange(page.rows, rows);
  // A plan counts calls, which the texture's name does not change.
  if (!gpu_) return;
  // The rows below the deepest picture hold nothing that is read.
  const TextureId from = std::exchange(page.texture, NewTexture(rows));
  if (const int reached = std::min(page.Depth(), was); reached > 0) {
    gpu_->CopyArea(from, page.texture, {0, 0}, {kPageSize, reached}, {0, 0});
  }
  const auto follow = [&](auto& entries) {
    for (auto& [key, entry] : entries) {
      if (entry.page == &page) entry.region.texture = page.texture;
    }
  };
  follow(sprites_);
  follow(glyphs_);
  Retire(from);
  ++revision_;
}

bool Atlas::Repack(Page& page) {
  // The sizes that a picture had while its screen came in, as it moved in or was laid out, are not
  // drawn again once the last frame has drawn it at another: they are left out.
  std::unordered_set<const void*> drawn;
  for (const auto& [key, entry] : sprites_) {
    if (entry.drawn == frame_) drawn.insert(key.sprite);
  }
  const auto superseded = [&](const Key& key, const Entry& entry) {
    return entry.drawn != frame_ && drawn.contains(key.sprite);
  };
  std::vector<Entry*> entries;
  for (auto& [key, entry] : sprites_) {
    if (entry.page == &page && !superseded(key, entry)) entries.push_back(&entry);
  }
  for (auto& [glyph, entry] : glyphs_) {
    if (entry.page == &page) entries.push_back(&entry);
  }
  // Each in the lowest place left, the tallest first or the largest first, whichever reaches fewer
  // rows; of the same size, in the order they lie.
  struct Packing {
    std::vector<Entry*> entries;
    std::vector<std::array<int, 2>> places;
    Page plan;
  };
  const auto pack = [&](const auto& before) -> std::optional<Packing> {
    Packing packing{entries, {}, Page{.width = page.width, .height = page.height}};
    std::ranges::sort(packing.entries, before);
    packing.plan.skyline = {{0, 0, packing.plan.width}};
    for (const Entry* entry : packing.entries) {
      const int margin = Margin(entry->kind);
      const auto place =
          packing.plan.Reserve(entry->width + 2 * margin, entry->height + 2 * margin, page.rows);
      if (!place) return {};
      packing.places.push_back(*place);
    }
    return packing;
  };
  std::optional<Packing> packed = pack([](const Entry* a, const Entry* b) {
    return std::tuple(b->height, b->width, a->y, a->x) <
           std::tuple(a->height, a->width, b->y, b->x);
  });
  const std::optional<Packing> largest = pack([](const Entry* a, const Entry* b) {
    return std::tuple(b->width * b->height, b->height, a->y, a->x) <
           std::tuple(a->width * a->height, a->height, b->y, b->x);
  });
  if (largest && (!packed || largest->plan.Depth() < packed->plan.Depth())) packed = largest;
  if (!packed) return false;
  Page& plan = packed->plan;
  const std::vector<std::array<int, 2>>& places = packed->places;
  entries = packed->entries;
  const int rows = Fitted(std::max(plan.Depth(), 1));
  if (rows >= Fitted(std::max(page.Depth(), 1))) return false;
  const TextureId from = std::exchange(page.texture, NewTexture(rows));
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = *entries[i];
    const int margin = Margin(entry.kind);
    gpu_->CopyArea(from, page.texture, {entry.x, entry.y},
                   {entry.width + 2 * margin, entry.height + 2 * margin}, places[i]);
    std::tie(entry.x, entry.y) = std::pair(places[i][0], places[i][1]);
    entry.region.texture = page.texture;
    entry.region.origin = ToVector(entry.x + margin, entry.y + margin + entry.height) /
                          ToVector(kPageSize, kPageSize);
  }
  std::erase_if(sprites_, [&](const auto& pair) {
    return pair.second.page == &page && superseded(pair.first, pair.second);
  });
  page.skyline = std::move(plan.skyline);
  page.rows = rows;
  Retire(from);
  ++revision_;
  return true;
}

bool Atlas::GrowAhead() {
  if (!gpu_) return false;
  const auto newest = std::ranges::find_if(pages_.rbegin(), pages_.rend(), &Page::shared);
  if (newest == pages_.rend()) return false;
  bool grew = false;
  if (spare_.texture == 0 && std::ranges::count_if(pages_, &Page::shared) == 1) {
    // Home's pictures fit the page that it starts with, as tall as the most that a home fills, and
    // a window at home keeps no more rows than they reach: the next screen's page is made ready as
    // that screen comes.
    rested_ = true;
    if (Repack(*newest)) {
      grew = true;
    } else if (const int fitted = Fitted(std::max(newest->Depth(), 1)); fitted < newest->rows) {
      Regrow(*newest, fitted);
      grew = true;
    }
    return Released(grew);
  }
  // Once screens have come since, the next may take more than the rows ahead: the page that it
  // would start has its texture made ready.
  if (aheadFrom_ >= 0 && newest->Depth() > aheadFrom_) grown_ = true;
  if (const int wanted = Stepped(newest->Depth() + kRowsAhead); wanted > newest->rows) {
    Regrow(*newest, wanted);
    aheadFrom_ = newest->Depth();
    grew = true;
  }
  if (spare_.texture == 0 && (grown_ || newest->Depth() + kRowsAhead > kPageRows)) {
    spare_.rows = Stepped(kRowsAhead);
    spare_.texture = NewTexture(spare_.rows);
    grew = true;
  }
  return Released(grew);
}

bool Atlas::Released(bool grew) {
  // No frame is being painted, which could still read the textures that the pages grew from.
  std::ranges::for_each(retired_, [&](TextureId id) { gpu_->DeleteTexture(id); });
  retired_.clear();
  // Else the driver would hold the memory of those until the next frame.
  if (grew) gpu_->ReleaseDeleted();
  return grew;
}

void Atlas::ScreenComing() {
  // Until the window first rests, home and what it opens by itself as it comes in take the rows
  // that the first page has.
  readyNext_ = rested_;
}

TextureId Atlas::GrownPage() const {
  // Until then, the next screens' pictures most likely fit the one page; the programs of two pages
  // would hold the driver's memory for nothing.
  const auto newest = std::ranges::find_if(pages_.rbegin(), pages_.rend(), &Page::shared);
  if (newest == pages_.rend()) return 0;
  const bool two = spare_.texture != 0 || std::ranges::count_if(pages_, &Page::shared) > 1 ||
                   newest->rows - newest->Depth() < kRowsAhead;
  return two ? newest->texture : 0;
}

void Atlas::RenderGlyphsAhead() {
  // Until a text has shown, the fonts may still be being looked for.
  if (!gpu_ || glyphs_.empty()) return;
  Fonts::Get().RenderAhead([&](GlyphId glyph) { return glyphs_.contains(glyph); });
}

void Atlas::DropPage(std::list<Page>::iterator page, bool idle) {
  const auto onPage = [&](const auto& pair) { return pair.second.page == &*page; };
  std::erase_if(sprites_, onPage);
  std::erase_if(glyphs_, onPage);
  if (page->shared) {
    // The triangles of the last frame may still read it.
    Retire(page->texture);
  } else if (gpu_) {
    gpu_->DeleteTexture(page->texture);
  }
  // The last frames did not draw an idle page, so what the window shows reads nothing of it, and
  // a name that comes back is a texture that no shown triangle reads either.
  if (idle && !page->shared) {
    dropped_.push_back(page->texture);
  } else {
    ++revision_;
  }
  pages_.erase(page);
}

}  // namespace tresk
