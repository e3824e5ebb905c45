#pragma once

#include <span>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/canvas/draw_list.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/graphics/mesh.h"
#include "platform/engine/math/affine.h"
#include "platform/engine/render/atlas.h"
#include "platform/engine/scene/node.h"

namespace tresk {

/// The letters of a text drawn again behind it, in one colour: its outline or its shadow.
struct GlyphBacking {
  Color color;
  float growth = 0;
  float softness = 0;
  Vector2 offset;
};

/// Turns the draw list into batched triangles. Each graphic paints in its own space; the painter
/// adds its place, colour, material, groups and masks.
class Painter {
 public:
  explicit Painter(Gpu* gpu) : atlas_(gpu) {}

  const Geometry& PaintScenes();
  /// The next paints first paint that object and all below it, though a canvas hides it, a share in
  /// each, and throw those triangles away: the pictures that it shows are drawn aside and packed
  /// over the frames that follow, ahead of the first that shows them. For a screen that is about
  /// to come in (see `Atlas::ScreenComing`). With `wholly`, also what the views that clip it hide
  /// now: the content of a scroll view that is about to scroll through it.
  void Foresee(const Node& root, bool wholly = false);
  /// The same for a picture that such a screen shows once it has its data, at that size in units,
  /// upright and unzoomed.
  void ForeseePicture(Ref<Sprite> sprite, Vector2 size) {
    foreseenPictures_.push_back({std::move(sprite), size});
  }
  /// See `Atlas::WaitingAside`.
  size_t PicturesWaitingAside() const { return atlas_.WaitingAside(); }
  /// Whether the object has graphics, and the last paint showed none of them: each lay under one
  /// that covers the screen, or out of view, outside the screen or the area that clips it.
  bool Hides(const Node& node) const { return hidden_.contains(node.Id()); }
  /// See `Atlas::GrowAhead`.
  bool GrowAhead() { return atlas_.GrowAhead(); }
  /// See `Atlas::GrownPage`.
  TextureId GrownPage() const { return atlas_.GrownPage(); }
  /// See `Atlas::RenderGlyphsAhead`.
  void RenderGlyphsAhead() { atlas_.RenderGlyphsAhead(); }
  /// See `Atlas::Revision`.
  std::uint64_t AtlasRevision() const { return atlas_.Revision(); }
  /// See `Atlas::Dropped`.
  const std::vector<TextureId>& DroppedTextures() const { return atlas_.Dropped(); }
  void ForgetDroppedTextures() { atlas_.ForgetDropped(); }

  // For `Graphic::Paint`.

  bool CanSee(const Rect& bounds) const { return clip_.Overlaps(toScreen_.Bounds(bounds)); }
  void DrawMesh(const Mesh& mesh, const Sprite* sprite);
  void DrawGlyphs(std::span<const GlyphQuad> quads);
  void DrawGlyphBacking(std::span<const GlyphQuad> quads, const GlyphBacking& backing);

 private:
  void PaintList();
  void PaintMasks();
  void PaintForeseen();
  void NoteCover(const AtlasRegion& region, std::uint32_t firstIndex);
  void NoteOpaqueQuads(const Mesh& mesh, const AtlasRegion& region, std::uint32_t firstIndex);
  void NoteTurnedQuad(const GpuVertex* corners, const Vertex* uvs, const std::array<Rect, 2>& parts,
                      const Rect& clip, size_t firstTriangle);
  void DropCovered();
  void NoteGround();
  void NoteHidden();
  bool InView(const DrawItem& item) const;
  void PaintItem(const DrawItem& item);
  void PaintEffects(Graphic& graphic);
  void Begin(const DrawItem& item);
  void DrawQuad(const GlyphQuad& quad, Color color, const GlyphBacking& backing);
  /// The vertex to start from for triangles that read that texture, if any.
  /// `area` is how many pixels of the screen the triangles to come may cover.
  GpuVertex Bind(GpuVertex::Kind kind, TextureId texture, float area = 0);
  Vector2 PatternUv(Vector2 uv) const;
  Vector2 Zoom() const;
  /// Where the object stands once the screen to come has come in: at the scale that its scene gave
  /// each object above it whose scale an animator holds away from that, as its entrance begins.
  Affine AtRest(const Node& node) const;
  /// The object being painted, for the atlas (see `Atlas::Picture`).
  std::uint64_t Shower() const;

  Atlas atlas_;
  DrawList list_;
  DrawList foreseenList_;
  Node foreseen_;
  size_t foreseenFrom_ = 0;  // the first of its graphics that is still to be painted
  bool foreseenWholly_ = false;
  std::vector<std::pair<Ref<Sprite>, Vector2>> foreseenPictures_;
  /// While it paints that screen: by object, how much its scene's scale enlarges the one at which
  /// an animator holds it.
  std::unordered_map<std::uint64_t, Vector2> foreseenGrowth_;
  Geometry geometry_;
  Affine worldToScreen_;
  std::vector<std::uint8_t> maskChannels_;  // for each mask, its own channel and those around it
  bool drawingMasks_ = false;
  size_t masksEnd_ = 0;   // where the masks' own triangles end
  size_t cover_ = 0;      // where the last graphic that hides the whole screen begins, if any
  size_t coverItem_ = 0;  // and its place in the list
  /// Whether that graphic is of one plain colour, and the vertices that it takes.
  bool plainCover_ = false;
  std::array<std::uint32_t, 2> coverVertices_{};
  /// Large graphics that hide part of the screen: the triangles before each that lie wholly
  /// within its rectangle never show.
  struct Cover {
    Rect area;
    size_t firstIndex = 0;
  };
  std::vector<Cover> covers_;
  std::unordered_set<std::uint64_t> hidden_;  // objects none of whose graphics showed
  std::vector<bool> outOfView_;               // for each item, whether it lay wholly out of view
  const DrawItem* item_ = nullptr;
  float batchArea_ = 0;  // of the screen's pixels, roughly, that the last batch covers

  // Of the graphic being painted.
  Affine toScreen_;
  Rect clip_;
  Color color_;
  Color tint_;  // all of `color_` but the graphic's own red, green and blue
  const Material* material_ = nullptr;
  GpuVertex stamp_;
};

}  // namespace tresk
