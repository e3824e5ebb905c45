#include "platform/engine/render/painter.h"

#include <limits>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/saturate.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/fonts.h"

namespace tresk {
namespace {

constexpr int kMaskChannels = 4;
/// A graphic or a batch that covers more of the screen than this is wide (see `Painter::Bind`).
constexpr float kWideShare = 0.5f;
/// An opaque graphic that hides less than the whole screen is looked behind from this share of it.
constexpr float kCoverShare = 0.25f;
/// The pixels that an opaque rectangle must fill to be told apart as one, which spares the frames'
/// comparison a great many small ones.
constexpr float kSmallestCover = 32 * 32;
constexpr float kFieldRange = static_cast<float>(DistanceField::kSpread) / DistanceField::kSize;
constexpr double kForeseenSecondsPerFrame = 0.004;
/// The clip of what is painted ahead wholly, in the scene's units: it clips nothing.
constexpr Rect kEverywhere{-1e6f, -1e6f, 2e6f, 2e6f};
/// A new picture shown with less opacity than this, as a screen shows in the first frames of its
/// fade, is drawn aside and left out until a later frame has packed it: nobody would see it go.
constexpr float kFaint = 1.f / 16;

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.f) * 255 + 0.5f : 0);
}

Bytes4 ToBytes(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

/// How much a mesh that does not say so enlarges its sprite.
Vector2 MeasureSpriteScale(const Mesh& mesh, const Sprite& sprite) {
  const Vertex& a = mesh.vertices[mesh.triangles[0]];
  const Vertex& b = mesh.vertices[mesh.triangles[1]];
  const Vertex& c = mesh.vertices[mesh.triangles[2]];
  const float area = Affine{b.position - a.position, c.position - a.position}.Determinant();
  const float spriteArea =
      Affine{(b.uv - a.uv) * sprite.Size(), (c.uv - a.uv) * sprite.Size()}.Determinant();
  // In whole octaves, since such meshes tend to change with every frame.
  const float scale = spriteArea == 0 ? 1 : std::sqrt(std::abs(area / spriteArea));
  return Vector2::One() * std::exp2(std::ceil(std::log2(std::max(scale, 0.25f)) - 0.1f));
}

}  // namespace

const Geometry& Painter::PaintScenes() {
  atlas_.BeginFrame();
  const float scale = View::PixelsPerUnit();
  worldToScreen_ = {{scale, 0}, {0, scale}, View::WorldToScreen(Vector2{})};
  PaintForeseen();
  list_.Collect();
  PaintList();
  // The pictures that it first shows are drawn together once it is painted; what they hide is
  // known only then, so it is painted again with them.
  if (atlas_.DrawPlaced()) PaintList();
  DropCovered();
  NoteGround();
  NoteHidden();
  atlas_.EndFrame();
  return geometry_;
}

void Painter::PaintList() {
  geometry_.vertices.clear();
  geometry_.indices.clear();
  geometry_.batches.clear();
  geometry_.covers.clear();
  PaintMasks();
  masksEnd_ = cover_ = geometry_.indices.size();
  coverItem_ = 0;
  plainCover_ = false;
  covers_.clear();
  outOfView_.clear();
  for (const DrawItem& item : list_.Items()) {
    const size_t before = geometry_.indices.size();
    PaintItem(item);
    outOfView_.push_back(geometry_.indices.size() == before && !InView(item));
  }
}

void Painter::Foresee(const Node& root, bool wholly) {
  foreseen_ = root;
  foreseenFrom_ = 0;
  foreseenWholly_ = wholly;
  // A scroll's content belongs to a screen that is in, or coming, whose page the atlas has readied.
  if (!wholly) atlas_.ScreenComing();
}

void Painter::PaintForeseen() {
  if (!foreseenPictures_.empty()) {
    atlas_.Foresee(true);
    for (const auto& [sprite, size] : std::exchange(foreseenPictures_, {})) {
      atlas_.Picture(*sprite, size / sprite->Size());
    }
    atlas_.Foresee(false);
  }
  if (!foreseen_) return;
  // Its hidden parts were not laid out: they are laid out as far as they are painted.
  if (foreseenFrom_ == 0) Layout::RebuildAside(foreseen_);
  foreseenList_.CollectAside(foreseen_, !foreseenWholly_);
  const std::vector<DrawItem>& items = foreseenList_.Items();
  // A screen of many new letters and pictures is painted over a few frames, none of them long.
  const double until = Clock::RealTime() + kForeseenSecondsPerFrame;
  size_t at = foreseenFrom_;
  // Its pictures are drawn at the size at which they rest once it is in, whatever its entrance
  // starts from: a popup that pops in shows them scaled as it grows.
  foreseenGrowth_.clear();
  for (const Handle<Animator>& animator : foreseen_.GetAllInChildren<Animator>(Inactive::Include)) {
    animator->EachHeldScale([this](const Node& node, Vector2 scene) {
      const Vector2 held = node.LocalScale();
      if (held.x != 0 && held.y != 0) foreseenGrowth_[node.Id()] = scene / held;
    });
  }
  atlas_.Foresee(true);
  const ScopeGuard done([this] {
    atlas_.Foresee(false);
    foreseenGrowth_.clear();
  });
  try {
    for (; at < items.size() && (at == foreseenFrom_ || Clock::RealTime() < until); ++at) {
      // What it shows once it is in, whatever it fades from.
      DrawItem item = items[at];
      item.alpha = 1;
      item.mask = DrawItem::kNoMask;
      if (foreseenWholly_) item.clip = kEverywhere;
      PaintItem(item);
    }
  } catch (const std::exception& error) {
    // A part that cannot be painted before it wakes is drawn when it shows, as it would have been.
    LogWarning("A screen to come could not be painted ahead: {0}", error.what());
    at = items.size();
  }
  foreseenFrom_ = at;
  if (at >= items.size()) foreseen_ = {};
}

/// Whether the object's own rectangle reaches into what its clip leaves of the screen.
bool Painter::InView(const DrawItem& item) const {
  const Affine toScreen = worldToScreen_ * item.graphic->GetNode().WorldMatrix();
  const Rect place = toScreen.Bounds(item.graphic->GetNode().LocalRect()).Expanded(1);
  return worldToScreen_.Bounds(item.clip).Overlaps(place);
}

void Painter::NoteHidden() {
  hidden_.clear();
  const std::vector<DrawItem>& items = list_.Items();
  const auto unseen = [&](size_t i) { return i < coverItem_ || outOfView_[i]; };
  if (coverItem_ == 0 && std::ranges::find(outOfView_, true) == outOfView_.end()) return;
  std::unordered_set<std::uint64_t> shown;
  for (size_t i = coverItem_; i < items.size(); ++i) {
    if (unseen(i)) continue;
    for (Node node = items[i].graphic->GetNode(); node && shown.insert(node.Id()).second;
         node = node.Parent()) {
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (!unseen(i)) continue;
    for (Node node = items[i].graphic->GetNode();
         node && !shown.contains(node.Id()) && hidden_.insert(node.Id()).second;
         node = node.Parent()) {
    }
  }
}

/// A graphic hides the whole screen when it is drawn opaque, upright and without holes over all
/// of it: whatever was drawn before it then never shows, as a panel under a full-screen one. One
/// that hides a large part of it hides what was drawn wholly within that part.
void Painter::NoteCover(const AtlasRegion& region, std::uint32_t firstIndex) {
  const Vector2 screen = Screen::Size();
  const Rect whole{0, 0, screen.x, screen.y};
  const bool plain = item_ && item_->mask == DrawItem::kNoMask && !item_->hasEffects &&
                     stamp_.additive == 0 && stamp_.patternSlot == GpuVertex::kNoPattern &&
                     !drawingMasks_;
  const size_t end = geometry_.indices.size();
  const Rect clipped = clip_.Intersection(whole);
  if (!plain || firstIndex >= end ||
      clipped.width * clipped.height < whole.width * whole.height * kCoverShare) {
    return;
  }
  Vector2 min = geometry_.vertices[geometry_.indices[firstIndex]].position;
  Vector2 max = min;
  double area = 0;
  for (size_t i = firstIndex; i + 2 < end; i += 3) {
    const GpuVertex& a = geometry_.vertices[geometry_.indices[i]];
    const GpuVertex& b = geometry_.vertices[geometry_.indices[i + 1]];
    const GpuVertex& c = geometry_.vertices[geometry_.indices[i + 2]];
    for (const GpuVertex* corner : {&a, &b, &c}) {
      if (corner->color[3] != 255) return;
      min = Min(min, corner->position);
      max = Max(max, corner->position);
    }
    area += std::abs(Affine{b.position - a.position, c.position - a.position}.Determinant()) / 2;
  }
  const Rect bounds = Rect::FromMinMax(min, max);
  const bool solid = std::abs(area - bounds.width * bounds.height) < 1;
  if (!solid || (region.texture != 0 && !region.opaque)) return;
  const Rect seen = bounds.Intersection(clipped);
  if (seen == whole) {
    cover_ = firstIndex;
    coverItem_ = static_cast<size_t>(item_ - list_.Items().data());
    const GpuVertex& first = geometry_.vertices[geometry_.indices[firstIndex]];
    coverVertices_ = {geometry_.indices[firstIndex], geometry_.indices[firstIndex]};
    plainCover_ = first.flash[3] == 0 && first.greyscale == 0;
    for (size_t i = firstIndex; i < end; ++i) {
      const GpuVertex& corner = geometry_.vertices[geometry_.indices[i]];
      plainCover_ = plainCover_ && corner.kind == GpuVertex::kSolid && corner.color == first.color;
      coverVertices_ = {std::min(coverVertices_[0], geometry_.indices[i]),
                        std::max(coverVertices_[1], geometry_.indices[i] + 1)};
    }
  } else if (seen.width * seen.height >= whole.width * whole.height * kCoverShare) {
    // Its edge pixels may be only partly covered, when the picture is smoothed.
    covers_.push_back(
        {Rect::FromMinMax(seen.Min() + Vector2::One(), seen.Max() - Vector2::One()), firstIndex});
  }
}

/// Each quad of the mesh that is drawn upright and opaque is a cover of its own, if it is large
/// enough, or the part of it that shows the opaque parts of its picture: the middle of a
/// nine-sliced card with the bands around it, say, or a plain picture.
void Painter::NoteOpaqueQuads(const Mesh& mesh, const AtlasRegion& region,
                              std::uint32_t firstIndex) {
  const bool plain = item_ && item_->mask == DrawItem::kNoMask && stamp_.additive == 0 &&
                     !(material_ && material_->pattern) && !drawingMasks_;
  constexpr Rect kAll{0, 0, 1, 1};
  const std::array<Rect, 2> parts =
      region.texture == 0 ? std::array{kAll, kAll} : region.opaqueParts;
  if (!plain || parts[0].IsEmpty()) return;
  constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
  const auto edge = [this](int side) { return static_cast<float>(stamp_.clip[side]); };
  const Rect clip = Rect::FromMinMax({edge(0), edge(1)}, {edge(2), edge(3)});
  for (size_t at = 0; at + 6 <= mesh.triangles.size(); at += 6) {
    const int first = mesh.triangles[at];
    if (first + 3 >= std::ssize(mesh.vertices) ||
        !std::ranges::equal(std::span(mesh.triangles).subspan(at, 6), kQuad,
                            [first](int index, int corner) { return index == first + corner; })) {
      continue;
    }
    const Vertex* uvs = &mesh.vertices[first];
    const GpuVertex* corners = &geometry_.vertices[geometry_.indices[firstIndex + at]];
    const auto opaque = [](const GpuVertex& corner) { return corner.color[3] == 255; };
    // Bottom left, top left, top right, bottom right, in either direction along each axis, for
    // both the places and the picture's coordinates.
    const auto upright = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
      return a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y && a.x != c.x && a.y != c.y;
    };
    if (!upright(uvs[0].uv, uvs[1].uv, uvs[2].uv, uvs[3].uv) ||
        !std::all_of(corners, corners + 4, opaque)) {
      continue;
    }
    if (!upright(corners[0].position, corners[1].position, corners[2].position,
                 corners[3].position)) {
      NoteTurnedQuad(corners, uvs, parts, clip, (firstIndex + at) / 3);
      continue;
    }
    const Vector2 from = uvs[0].uv;
    const Vector2 place = corners[0].position;
    const Vector2 stretch = (corners[2].position - place) / (uvs[2].uv - from);
    const Rect uv = Rect::FromMinMax(Min(from, uvs[2].uv), Max(from, uvs[2].uv));
    Rect last;
    for (const Rect& part : parts) {
      const Rect shown = uv.Intersection(part);
      if (shown.IsEmpty() || shown == last) continue;
      last = shown;
      const Vector2 one = place + (shown.Min() - from) * stretch;
      const Vector2 other = place + (shown.Max() - from) * stretch;
      // The pixels that lie wholly within it. Filtering reads no further than their neighbours,
      // which the parts' own are.
      const Rect shape = Rect::FromMinMax(Min(one, other), Max(one, other)).Intersection(clip);
      const Rect inside = Rect::FromMinMax({std::ceil(shape.x), std::ceil(shape.y)},
                                           {std::floor(shape.XMax()), std::floor(shape.YMax())});
      if (inside.IsEmpty() || inside.width * inside.height < kSmallestCover) continue;
      geometry_.covers.push_back({inside, (firstIndex + at) / 3});
    }
  }
}

/// A quad turned on the screen, as a card in a fanned hand, covers the largest upright rectangle
/// that lies within each of its opaque parts, centred on it.
void Painter::NoteTurnedQuad(const GpuVertex* corners, const Vertex* uvs,
                             const std::array<Rect, 2>& parts, const Rect& clip,
                             size_t firstTriangle) {
  const Vector2 origin = corners[0].position;
  // The screen's step for each step of the picture across and up, if the quad is a parallelogram.
  const Vector2 across = (corners[3].position - origin) / (uvs[3].uv.x - uvs[0].uv.x);
  const Vector2 up = (corners[1].position - origin) / (uvs[1].uv.y - uvs[0].uv.y);
  constexpr float kTolerance = 0.01f;
  if (Distance(corners[2].position, corners[1].position + corners[3].position - origin) >
      kTolerance) {
    return;
  }
  const Rect uv = Rect::FromMinMax(Min(uvs[0].uv, uvs[2].uv), Max(uvs[0].uv, uvs[2].uv));
  Rect last;
  for (const Rect& part : parts) {
    const Rect shown = uv.Intersection(part);
    if (shown.IsEmpty() || shown == last) continue;
    last = shown;
    const Vector2 offset = shown.Center() - uvs[0].uv;
    const Vector2 center = origin + across * offset.x + up * offset.y;
    // The part is centre + s a + t b, for s and t within -1 and 1. An upright rectangle of half
    // sides w and h about the centre lies within it where both of these hold:
    // |b.y| w + |b.x| h <= |det| and |a.y| w + |a.x| h <= |det|.
    const Vector2 a = across * (shown.width / 2);
    const Vector2 b = up * (shown.height / 2);
    const float det = std::abs(a.x * b.y - a.y * b.x);
    const std::array<Vector2, 2> bounds{Vector2{std::abs(b.y), std::abs(b.x)},
                                        Vector2{std::abs(a.y), std::abs(a.x)}};
    const auto fits = [&](Vector2 half) {
      return half.x >= 0 && half.y >= 0 && std::ranges::all_of(bounds, [&](Vector2 bound) {
               return bound.x * half.x + bound.y * half.y <= det * (1 + 1e-5f);
             });
    };
    // The largest is where one bound alone is at its best, or where both meet.
    Vector2 best;
    const auto consider = [&](Vector2 half) {
      if (fits(half) && half.x * half.y > best.x * best.y) best = half;
    };
    for (const Vector2 bound : bounds) {
      if (bound.x > 0 && bound.y > 0) consider({det / (2 * bound.x), det / (2 * bound.y)});
    }
    const float meet = bounds[0].x * bounds[1].y - bounds[1].x * bounds[0].y;
    if (meet != 0) {
      consider(
          {det * (bounds[1].y - bounds[0].y) / meet, det * (bounds[0].x - bounds[1].x) / meet});
    }
    const Rect shape = Rect::FromCenter(center, best * 2).Intersection(clip);
    const Rect inside = Rect::FromMinMax({std::ceil(shape.x), std::ceil(shape.y)},
                                         {std::floor(shape.XMax()), std::floor(shape.YMax())});
    if (inside.IsEmpty() || inside.width * inside.height < kSmallestCover) continue;
    geometry_.covers.push_back({inside, firstTriangle});
  }
}

void Painter::DropCovered() {
  // The covers that hide part of the screen, from the last: each hides the triangles before it.
  std::erase_if(covers_, [&](const Cover& cover) { return cover.firstIndex <= cover_; });
  if (cover_ == masksEnd_ && covers_.empty()) return;
  auto& indices = geometry_.indices;
  const auto hidden = [&](size_t first) {
    if (first < cover_) return true;
    Vector2 min = geometry_.vertices[indices[first]].position;
    Vector2 max = min;
    for (size_t i = first + 1; i < first + 3; ++i) {
      min = Min(min, geometry_.vertices[indices[i]].position);
      max = Max(max, geometry_.vertices[indices[i]].position);
    }
    return std::ranges::any_of(covers_, [&](const Cover& cover) {
      return first < cover.firstIndex && cover.area.Contains(min) && cover.area.Contains(max);
    });
  };
  // Where each batch starts among the triangles kept; a batch left with none goes.
  std::vector<Geometry::Batch> kept;
  size_t batch = 0;
  auto& covers = geometry_.covers;
  constexpr size_t kGone = std::numeric_limits<size_t>::max();
  size_t cover = 0;
  size_t write = masksEnd_;
  for (size_t read = masksEnd_; read + 2 < indices.size(); read += 3) {
    while (batch < geometry_.batches.size() && geometry_.batches[batch].firstIndex <= read) {
      Geometry::Batch next = geometry_.batches[batch++];
      if (next.drawsMasks) {
        kept.push_back(next);
        continue;
      }
      next.firstIndex = write;
      if (!kept.empty() && !kept.back().drawsMasks && kept.back().firstIndex == write) {
        kept.back() = next;
      } else {
        kept.push_back(next);
      }
    }
    const bool hides = hidden(read);
    // A cover that is itself hidden hides nothing that another does not.
    for (; cover < covers.size() && covers[cover].firstTriangle * 3 <= read; ++cover) {
      covers[cover].firstTriangle = hides ? kGone : write / 3;
    }
    if (hides) continue;
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(read), 3,
                indices.begin() + static_cast<std::ptrdiff_t>(write));
    write += 3;
  }
  for (; batch < geometry_.batches.size(); ++batch) {
    if (geometry_.batches[batch].drawsMasks) kept.push_back(geometry_.batches[batch]);
  }
  indices.resize(write);
  std::erase_if(covers, [](const Geometry::Cover& each) { return each.firstTriangle == kGone; });
  if (!kept.empty() && !kept.back().drawsMasks && kept.back().firstIndex == write) kept.pop_back();
  geometry_.batches = std::move(kept);
}

/// The plain cover that the triangles begin with, once those that it hides are gone, is the ground.
void Painter::NoteGround() {
  geometry_.afterGround = 0;
  if (!plainCover_) return;
  const auto& indices = geometry_.indices;
  const auto own = [&](size_t triangle) {
    return triangle * 3 < indices.size() && indices[triangle * 3] >= coverVertices_[0] &&
           indices[triangle * 3] < coverVertices_[1];
  };
  size_t after = masksEnd_ / 3;
  while (own(after)) ++after;
  if (after == masksEnd_ / 3) return;
  geometry_.afterGround = after;
  geometry_.ground = geometry_.vertices[indices[masksEnd_]].color;
}

void Painter::PaintMasks() {
  const std::vector<DrawItem>& masks = list_.Masks();
  maskChannels_.assign(masks.size(), 0);
  std::vector<unsigned> ownChannel(masks.size());
  drawingMasks_ = true;
  for (size_t i = 0; i < masks.size(); ++i) {
    if (masks[i].clip.IsEmpty()) continue;
    // Masks that do not overlap share a channel of the mask buffer.
    unsigned taken = 0;
    for (size_t other = 0; other < i; ++other) {
      if (masks[other].clip.Overlaps(masks[i].clip)) taken |= ownChannel[other];
    }
    const int channel = std::countr_one(taken);
    if (channel < kMaskChannels) {
      ownChannel[i] = 1u << channel;
      Begin(masks[i]);
      const auto share = [channel](int index) { return index == channel ? 1.f : 0.f; };
      color_ = tint_ = {share(0), share(1), share(2), share(3)};
      masks[i].graphic->Paint(*this);
    }
    const int outer = masks[i].mask;
    maskChannels_[i] = ownChannel[i] | (outer == DrawItem::kNoMask ? 0 : maskChannels_[outer]);
  }
  drawingMasks_ = false;
}

void Painter::PaintItem(const DrawItem& item) {
  Graphic& graphic = *item.graphic;
  if (item.alpha * graphic.color.a * graphic.tint.a <= 0) return;
  Begin(item);
  if (toScreen_.Determinant() == 0) return;
  if (item.hasEffects) PaintEffects(graphic);
  item_ = &item;
  graphic.Paint(*this);
  item_ = nullptr;
}

void Painter::PaintEffects(Graphic& graphic) {
  const auto saved = std::tuple(toScreen_, color_, tint_, stamp_);
  const Affine place = toScreen_;
  const float alpha = color_.a;
  for (const Handle<Shadow>& effect : graphic.GetNode().GetAll<Shadow>()) {
    if (!effect->Enabled()) continue;
    stamp_.flash = ToBytes(effect->color.WithAlpha(1));
    color_.a = tint_.a = alpha * effect->color.a;
    for (Vector2 direction : effect->Directions()) {
      toScreen_ = place * Affine::Translation(direction * effect->distance);
      graphic.Paint(*this);
    }
  }
  std::tie(toScreen_, color_, tint_, stamp_) = saved;
}

void Painter::Begin(const DrawItem& item) {
  Graphic& graphic = *item.graphic;
  graphic.Refresh();
  toScreen_ = worldToScreen_ * (foreseenGrowth_.empty() ? graphic.GetNode().WorldMatrix()
                                                        : AtRest(graphic.GetNode()));
  clip_ = worldToScreen_.Bounds(item.clip);
  material_ = graphic.material.Get();
  tint_ = material_ ? graphic.tint * material_->color : graphic.tint;
  tint_.a *= item.alpha * graphic.color.a;
  color_ = graphic.color.WithAlpha(1) * tint_;

  const auto pixel = [](float edge) { return SaturateToInt<std::int16_t>(edge + 0.5f); };
  stamp_ = {.clip = {pixel(clip_.x), pixel(clip_.y), pixel(clip_.XMax()), pixel(clip_.YMax())}};
  if (item.mask != DrawItem::kNoMask) stamp_.maskChannels = maskChannels_[item.mask];
  if (!material_) return;
  stamp_.flash = ToBytes(material_->flashColor.WithAlpha(material_->flashAmount));
  stamp_.greyscale = ToByte(material_->greyscale);
  stamp_.additive = ToByte(material_->additive);
}

void Painter::DrawMesh(const Mesh& mesh, const Sprite* sprite) {
  const auto outside = [&](int index) {
    return static_cast<size_t>(index) >= mesh.vertices.size();
  };
  if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) return;
  if (std::ranges::any_of(mesh.triangles, outside)) return;

  AtlasRegion region;
  if (sprite) {
    const bool known = mesh.spriteScale != Vector2::Zero();
    const Vector2 scale = known ? mesh.spriteScale : MeasureSpriteScale(mesh, *sprite);
    // So a screen that comes spreads the pictures that nothing foresaw over its first frames.
    const bool faint = color_.a < kFaint && !drawingMasks_;
    // One that no pixel would show, as a popup in the last frame of its leave, at a size that it
    // never rests at, needs no picture.
    if (faint && ToByte(color_.a) == 0 && stamp_.additive == 0) return;
    region = atlas_.Picture(*sprite, scale * Zoom(), faint, Shower());
    if (faint && region.texture == 0) return;
  }
  Vector2 min = toScreen_.Apply(mesh.vertices[0].position);
  Vector2 max = min;
  for (const Vertex& source : mesh.vertices) {
    min = Min(min, toScreen_.Apply(source.position));
    max = Max(max, toScreen_.Apply(source.position));
  }
  const Rect seen = Rect::FromMinMax(min, max).Intersection(clip_);
  const float area = seen.IsEmpty() ? 0 : seen.width * seen.height;
  GpuVertex stamp = Bind(sprite ? GpuVertex::kPicture : GpuVertex::kSolid, region.texture, area);
  const auto first = static_cast<std::uint32_t>(geometry_.vertices.size());
  const Bytes4 plain = ToBytes(color_);
  for (const Vertex& source : mesh.vertices) {
    GpuVertex& vertex = geometry_.vertices.emplace_back(stamp);
    vertex.position = toScreen_.Apply(source.position);
    vertex.uv = region.At(source.uv);
    vertex.patternUv = PatternUv(source.uv2);
    vertex.color = source.color == Color::White() ? plain : ToBytes(source.color * color_);
  }
  const auto firstIndex = static_cast<std::uint32_t>(geometry_.indices.size());
  for (int index : mesh.triangles) geometry_.indices.push_back(first + index);
  batchArea_ += area;
  NoteCover(region, firstIndex);
  NoteOpaqueQuads(mesh, region, firstIndex);
}

void Painter::DrawGlyphs(std::span<const GlyphQuad> quads) {
  for (const GlyphQuad& quad : quads) {
    DrawQuad(quad, quad.color * (quad.ownColor ? tint_ : color_), {});
  }
}

void Painter::DrawGlyphBacking(std::span<const GlyphQuad> quads, const GlyphBacking& backing) {
  for (const GlyphQuad& quad : quads) {
    if (quad.glyph == GlyphId::None) continue;
    Color color = backing.color * tint_;
    // It lies under the letter too, and would darken one that is fading.
    color.a *= quad.color.a * quad.color.a * tint_.a;
    DrawQuad(quad, color, backing);
  }
}

void Painter::DrawQuad(const GlyphQuad& quad, Color color, const GlyphBacking& backing) {
  AtlasRegion region;
  GpuVertex::Kind kind = GpuVertex::kSolid;
  if (quad.sprite) {
    const float height = Distance(quad.corners[0], quad.corners[1]);
    region =
        atlas_.Picture(*quad.sprite, Zoom() * (height / quad.sprite->Size().y), false, Shower());
    kind = GpuVertex::kPicture;
  } else if (quad.glyph != GlyphId::None) {
    region = atlas_.Glyph(quad.glyph);
    kind = GpuVertex::kGlyph;
  }
  GpuVertex stamp = Bind(kind, region.texture);
  stamp.color = ToBytes(color);
  stamp.growth = ToByte((quad.weight + backing.growth / quad.fontSize) / kFieldRange);
  stamp.softness = ToByte(backing.softness / quad.fontSize / kFieldRange);

  const auto first = static_cast<std::uint32_t>(geometry_.vertices.size());
  constexpr auto kUvs = Corners(kWholeSprite);
  for (size_t i = 0; i < kUvs.size(); ++i) {
    GpuVertex& vertex = geometry_.vertices.emplace_back(stamp);
    vertex.position = toScreen_.Apply(quad.corners[i] + backing.offset);
    vertex.uv = region.At(kUvs[i]);
    vertex.patternUv = PatternUv(kUvs[i]);
  }
  for (std::uint32_t corner : {0, 1, 2, 0, 2, 3}) geometry_.indices.push_back(first + corner);
}

GpuVertex Painter::Bind(GpuVertex::Kind kind, TextureId texture, float area) {
  const bool patterned = material_ && material_->pattern;
  const TextureId pattern = patterned ? atlas_.Pattern(*material_->pattern).texture : 0;
  GpuVertex stamp = stamp_;
  stamp.kind = kind;
  std::uint8_t needs = 0;
  if (kind == GpuVertex::kGlyph) needs |= Geometry::kGlyphs;
  if (pattern != 0) needs |= Geometry::kPattern;
  if (stamp.maskChannels != 0) needs |= Geometry::kMasked;
  if (stamp.greyscale != 0 || stamp.flash[3] != 0) needs |= Geometry::kLook;

  // A batch's program does, for each of its pixels, all that any of its triangles needs, and reads
  // each of its textures. So what covers much of the screen keeps to a batch that does no more than
  // it needs, and such a batch takes nothing that would make it do more.
  const float wide = kWideShare * Screen::Size().x * Screen::Size().y;
  const auto take = [&](TextureId wanted, std::uint8_t& slot) {
    if (wanted == 0) return true;
    auto& textures = geometry_.batches.back().textures;
    for (slot = 0; slot < Geometry::kSlots; ++slot) {
      if (textures[slot] == 0) textures[slot] = wanted;
      if (textures[slot] == wanted) return true;
    }
    return false;
  };
  const auto joinsBatch = [&] {
    if (geometry_.batches.empty()) return false;
    const Geometry::Batch& batch = geometry_.batches.back();
    if (batch.drawsMasks != drawingMasks_) return false;
    if (batch.firstIndex < geometry_.indices.size()) {
      const auto has = [&](TextureId id) {
        return id == 0 || std::ranges::find(batch.textures, id) != batch.textures.end();
      };
      const auto others = std::ranges::count_if(
          batch.textures, [&](TextureId id) { return id != 0 && id != texture && id != pattern; });
      const bool addsWork = (needs & ~batch.needs) != 0 || !has(texture) || !has(pattern);
      if (batchArea_ > wide && addsWork) return false;
      if (area > wide && ((batch.needs & ~needs) != 0 || others > 0)) return false;
    }
    return take(texture, stamp.slot) && take(pattern, stamp.patternSlot);
  };
  while (!joinsBatch()) {
    geometry_.batches.push_back(
        {.firstIndex = geometry_.indices.size(), .drawsMasks = drawingMasks_});
    batchArea_ = 0;
  }
  geometry_.batches.back().needs |= needs;
  return stamp;
}

Vector2 Painter::PatternUv(Vector2 uv) const {
  if (!material_) return {};
  return (uv * material_->patternScale + material_->patternOffset) * Vector2{1, -1};
}

Affine Painter::AtRest(const Node& node) const {
  Affine world = node.WorldMatrix();
  // From the object up, each held one grows what lies below it about its own place.
  for (Node above = node; above; above = above.Parent()) {
    const auto growth = foreseenGrowth_.find(above.Id());
    if (growth == foreseenGrowth_.end()) continue;
    const Affine& place = above.WorldMatrix();
    world = place * Affine::Scale(growth->second) * place.Inverse() * world;
  }
  return world;
}

std::uint64_t Painter::Shower() const { return item_ ? item_->graphic->GetNode().Id() : 0; }

/// The object's scale in coarse steps: a card that turns, pulses or pops in keeps its raster.
Vector2 Painter::Zoom() const {
  const float longest = std::max(toScreen_.xAxis.SqrMagnitude(), toScreen_.yAxis.SqrMagnitude());
  const float scale = std::sqrt(longest) / worldToScreen_.xAxis.x;
  if (scale > 0.72f && scale < 1.15f) return {1, 1};
  const float halfOctaves = std::ceil(2 * std::log2(std::max(scale, 0.25f)) - 0.1f);
  return Vector2::One() * std::exp2(halfOctaves / 2);
}

}  // namespace tresk
