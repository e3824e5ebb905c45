/*
 * Turns a shape, a sprite and a rectangle into a mesh. `BuildSpriteMesh` makes a `Builder` for one
 * use, whose `Build` runs the routine for the shape's type and then moves `mesh_` out. The
 * routines append to `mesh_` and make their vertices through `At`, which applies colour, alpha and
 * mirroring. Many triangles name vertices by fixed numbers, so the order in which vertices are
 * added must stay in step with them.
 */
#include "ui/meshes/sprite_shape.h"

#include "platform/engine/scene/node.h"

namespace tresk::ui {
namespace {

using anchor::kBottomLeft, anchor::kBottomRight, anchor::kTopLeft, anchor::kTopRight;

/// A part of one axis of a tiled mesh, and the part of the sprite that it shows.
struct Strip {
  float from;
  float to;
  float uvFrom;
  float uvTo;
};

// Works in tiles and scales to lengths only when a strip is stored. The offset splits each tile in
// two: first the end of the picture, then its start. With 2.5 tiles and an offset of 0.25, the
// first tile gives 0 to 0.25 showing 0.75 to 1, and 0.25 to 1 showing 0 to 0.75. The last gives 2
// to 2.25, and 2.25 to 2.5 showing 0 to 0.25.
std::vector<Strip> Strips(float length, float tile, float offset, bool wholeTilesOnly) {
  constexpr float kRoundingError = 1e-4f;
  std::vector<Strip> strips;
  // A tile of no size would make the count infinite and the loop endless, so it gives no strips
  // and thus an empty mesh.
  if (tile <= 0) return strips;
  const float count = length / tile;
  // The tolerance lets a quotient such as 2.99999 count as three whole tiles instead of two.
  const float end = wholeTilesOnly ? std::floor(count + kRoundingError) : count;
  const auto add = [&](float from, float to, float uvFrom) {
    to = std::min(to, end);
    // Drops empty parts too: with an offset of 0 the first part of each tile has no length, with
    // an offset of 1 the second.
    if (to - from > kRoundingError)
      strips.push_back({from * tile, to * tile, uvFrom, uvFrom + to - from});
  };
  // Clamped, not wrapped: 1.25 acts as 1, not as 0.25.
  offset = Clamp01(offset);
  for (int i = 0; static_cast<float>(i) < end; ++i) {
    const auto start = static_cast<float>(i);
    add(start, start + offset, 1 - offset);
    add(start + offset, start + 1, 0);
  }
  return strips;
}

class Builder {
 public:
  Builder(const SpriteShape& shape, const Sprite& sprite, const Rect& rect)
      : shape_(shape), sprite_(sprite), rect_(rect) {}

  // Callable only on a temporary or moved builder, because it gives its mesh away.
  Mesh Build() && {
    switch (shape_.type) {
      case SpriteShape::Type::Simple:
        shape_.outlines.IsEmpty() ? Quad() : Outline();
        break;
      case SpriteShape::Type::Sliced:
        Sliced();
        break;
      case SpriteShape::Type::Tiled:
        Tiled();
        break;
      case SpriteShape::Type::Filled:
        Filled();
        break;
    }
    return std::move(mesh_);
  }

 private:
  /// `color` counts only with per-vertex colours.
  Vertex At(Vector2 position, Vector2 uv, Color color, Vector2 customData = {}) const {
    // Without per-vertex colours the bottom left colour serves the whole mesh, and whatever the
    // caller passed is dropped, `centerColor` included.
    if (!shape_.corners.usePerVertexColor) color = shape_.corners.bottomLeft.color;
    // Mirrors the picture and leaves the position alone: a u of 0.25 becomes 0.75.
    uv = {shape_.invertX ? 1 - uv.x : uv.x, shape_.invertY ? 1 - uv.y : uv.y};
    return {position, uv, color.WithAlpha(color.a * shape_.alpha), customData};
  }
  Color ColorAt(Vector2 place) const { return shape_.corners.ColorInterpolation(place); }
  /// Vertices at fractions of the rectangle, which show the same fractions of the sprite.
  void AddPlaces(std::initializer_list<Vector2> places) {
    for (const Vector2 place : places)
      mesh_.vertices.push_back(At(rect_.At(place), place, ColorAt(place)));
  }
  Vector2 DrawnSize() const {
    return FitAspect(sprite_.Size(), rect_.Size(), shape_.preserveAspect);
  }

  void Quad() {
    const Rect drawn = Rect::FromCenter(rect_.Center(), DrawnSize());
    const auto places = Corners(kWholeSprite);
    const auto corners = shape_.corners.InOrder();
    std::array<Vertex, 4> quad;
    // One index pairs places with corners, so both lists must run in the same order. A corner's
    // offset moves the vertex but not its uv, which stretches the picture.
    for (std::size_t i = 0; i < quad.size(); ++i) {
      quad[i] = At(drawn.At(places[i]) + corners[i].offset, places[i], corners[i].color,
                   corners[i].customData);
    }
    mesh_.AddQuad(quad);
  }

  void Outline() {
    const Vector2 size = shape_.spriteSize;
    // Halves are cut to whole pixels. For a width of 5 the middle is 2, so a point at x = -2 gets
    // u = 0 and one at x = 2 gets 0.8. The clamp below catches points that fall outside the
    // sprite, such as x = -2.5.
    const Vector2 middlePixel{std::trunc(size.x / 2), std::trunc(size.y / 2)};
    for (const Vector2 point : shape_.outlines) {
      const Vector2 uv = (point + middlePixel) / size;
      // The position is relative to the origin and takes nothing from the place of `rect_`, only
      // its size through `DrawnSize`.
      mesh_.vertices.push_back(At(DrawnSize() * point / size, {Clamp01(uv.x), Clamp01(uv.y)},
                                  ColorAt(point / size + anchor::kCenter)));
    }
    // There is one vertex for each outline point, so an index valid for the outlines is valid for
    // the vertices. The check comes before any triangle reaches the mesh.
    for (const int index : shape_.triangles) {
      if (!shape_.outlines.HasIndex(index)) throw ArgumentOutOfRangeError("triangles");
    }
    mesh_.triangles = shape_.triangles.Items();
  }

  void Sliced() {
    constexpr float kDensity = SpriteShape::kPixelsPerUnit;
    // A modifier of 0 keeps the borders as they are; 100 gives 100 / 200, so a border of 20 is
    // drawn 10 wide.
    const float scale = kDensity / (kDensity + static_cast<float>(shape_.pixelPerUnitModifier));
    const Insets& border = sprite_.Border();
    const Vector2 low{border.left, border.bottom};
    const Vector2 high{border.right, border.top};
    // Borders stop at the centre instead of crossing. In a width of 30 with two borders of 20 at
    // scale 1, both inner lines land on 15 and the middle column has no width.
    const Vector2 lines[] = {rect_.Min(), Min(rect_.Center(), rect_.Min() + low * scale),
                             Max(rect_.Center(), rect_.Max() - high * scale), rect_.Max()};
    const Vector2 uvs[] = {
        {}, low / sprite_.Size(), Vector2::One() - high / sprite_.Size(), Vector2::One()};
    // Vertices go column by column from the bottom up, so a vertex's number is column * 4 + row.
    // The corner and cell numbers below rest on this.
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        const Vector2 position{lines[column].x, lines[row].y};
        const bool inner = column % 3 != 0 && row % 3 != 0;
        const Vector2 place{InverseLerp(rect_.x, rect_.XMax(), position.x),
                            InverseLerp(rect_.y, rect_.YMax(), position.y)};
        mesh_.vertices.push_back(At(position, {}, inner ? shape_.centerColor : ColorAt(place)));
        // Written after `At` to replace its mirroring, which would cut the flipped picture at the
        // wrong border. With borders of 10 left and 30 right in a width of 100, the lines are 0,
        // 0.1, 0.7 and 1. Inverted, they must read 1, 0.7, 0.1, 0, while 1 - u would give 1, 0.9,
        // 0.3, 0.
        mesh_.vertices.back().uv = {uvs[shape_.invertX ? 3 - column : column].x,
                                    uvs[shape_.invertY ? 3 - row : row].y};
      }
    }
    auto corners = shape_.corners.InOrder();
    // The outer corners in the order bottom left, top left, top right, bottom right, which must
    // match `InOrder`.
    for (std::size_t i = 0; const std::size_t vertex : {0u, 3u, 15u, 12u}) {
      mesh_.vertices[vertex].uv2 = corners[i++].customData;
    }
    // A cell bears the number of its bottom left vertex. 3 and 7 are missing because they lie on
    // the top line with no cell above, and 5 is the middle.
    for (const int cell : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
      if (cell == 5 && !shape_.filled) continue;
      mesh_.AddTriangle(cell, cell + 1, cell + 5);
      mesh_.AddTriangle(cell, cell + 5, cell + 4);
    }
    mesh_.spriteScale = {scale, scale};
  }

  void Tiled() {
    const Vector2 tile = sprite_.Size() * shape_.tiledScale;
    const auto along = [&](int axis) {
      return Strips(rect_.Size()[axis], tile[axis], shape_.tiledOffset[axis], shape_.integerTiling);
    };
    // Computed once, since every column crosses the same rows. With offsets on both axes one tile
    // can take four quads.
    const std::vector<Strip> rows = along(1);
    for (const Strip& column : along(0)) {
      for (const Strip& row : rows) {
        const Rect area = Rect::FromMinMax({column.from, row.from}, {column.to, row.to});
        const Rect uv = Rect::FromMinMax({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo});
        const auto corner = [&](Vector2 place) {
          // Strips are measured from the rectangle's lower corner, hence the added minimum. White
          // holds only with per-vertex colours; otherwise `At` puts in the bottom left colour.
          return At(rect_.Min() + area.At(place), uv.At(place), Color::White());
        };
        mesh_.AddQuad(
            {corner(kBottomLeft), corner(kTopLeft), corner(kTopRight), corner(kBottomRight)});
      }
    }
    mesh_.spriteScale = shape_.tiledScale;
  }

  void Filled() {
    const float amount = Clamp01(shape_.fillAmount);
    switch (shape_.fillType) {
      case SpriteShape::FillType::Radial:
        Radial(amount);
        break;
      case SpriteShape::FillType::Horizontal:
        // An amount of 0.25 covers 0 to 0.25 from the left, or 0.75 to 1 from the right.
        Window({shape_.leftToRight ? 0 : 1 - amount, 0, amount, 1});
        break;
      case SpriteShape::FillType::Vertical:
        Window({0, shape_.topToBottom ? 1 - amount : 0, 1, amount});
        break;
      case SpriteShape::FillType::Diagonal:
        Diagonal(amount);
        break;
    }
    mesh_.spriteScale = rect_.Size() / sprite_.Size();
  }

  // The uv equals the place, so the picture is cut off at the window's edge and not squeezed into
  // it.
  void Window(const Rect& part) {
    for (const Vector2 place : Corners(part)) AddPlaces({place});
    mesh_.triangles = {0, 1, 2, 0, 2, 3};
  }

  void Radial(float amount) {
    // The way round, clockwise, and the share of a turn at which each point is reached.
    constexpr std::pair<float, Vector2> kWay[] = {{0, anchor::kTop},      {0.125f, kTopRight},
                                                  {0.375f, kBottomRight}, {0.625f, kBottomLeft},
                                                  {0.875f, kTopLeft},     {1, anchor::kTop}};
    const auto add = [this](Vector2 place) {
      AddPlaces({{shape_.clockWise ? place.x : 1 - place.x, place.y}});
    };
    // The centre must be vertex 0, because every triangle of the fan below ends there.
    mesh_.vertices.push_back(At(rect_.Center(), anchor::kCenter, shape_.centerColor));
    std::size_t next = 0;
    // Adds the points already passed. An amount of 0.5 passes the top and both right corners, and
    // the last point then lies halfway from bottom right to bottom left. The first share is 0, so
    // `next` ends at 1 or more, and the bound keeps it on a valid entry at a full turn.
    for (; next + 1 < std::size(kWay) && amount >= kWay[next].first; ++next) add(kWay[next].second);
    const auto& [passed, corner] = kWay[next - 1];
    // Moves evenly along the edge, not evenly in angle: in a square, 0.0625 ends halfway from the
    // top to the corner, at about 26.6 degrees instead of 22.5.
    add(Lerp(corner, kWay[next].second, InverseLerp(passed, kWay[next].first, amount)));
    for (int i = 2; i < std::ssize(mesh_.vertices); ++i) mesh_.AddTriangle(i, i - 1, 0);
  }

  // The amount measures how far the slanted edge has advanced, not the area: 0.25 gives a triangle
  // with sides of 0.5, an eighth of the rectangle.
  void Diagonal(float amount) {
    const auto x = [this](float fromStart) {
      return shape_.leftToRightDiagonal ? fromStart : 1 - fromStart;
    };
    if (amount <= 0) return;
    const float corner = Clamp01(2 * amount);
    AddPlaces({{x(0), 1}, {x(0), 1 - corner}, {x(corner), 1}});
    mesh_.AddTriangle(1, 0, 2);
    if (amount <= 0.5f) return;
    // Past one half, `corner` is 1, so vertices 1 and 2 sit on opposite corners of the rectangle.
    // The two new points close the band beyond that diagonal: 0.75 puts them at the middle of the
    // bottom and of the far side.
    const float band = 2 * amount - 1;
    AddPlaces({{x(band), 0}, {x(1), 1 - band}});
    mesh_.AddTriangle(3, 1, 2);
    mesh_.AddTriangle(2, 4, 3);
  }

  const SpriteShape& shape_;
  const Sprite& sprite_;
  const Rect rect_;
  Mesh mesh_;
};

}  // namespace

Mesh BuildSpriteMesh(const SpriteShape& shape, const Sprite& sprite, const Rect& rect) {
  return Builder(shape, sprite, rect).Build();
}

}  // namespace tresk::ui
