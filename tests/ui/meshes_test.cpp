/*
 * Checks generated geometry by its triangle count, its area and the position or colour of chosen
 * vertices, which holds however the triangles are arranged. Tile supplies a square or narrow
 * sprite without image files, and AreaOf sums the triangles of a mesh or polygon. Where tweens,
 * groups or text drive the geometry, the test changes the source and lets frames pass before it
 * reads the result.
 */
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/tween/tweens.h"
#include "support/engine/canvas_test.h"
#include "ui/labels/sprite_text.h"
#include "ui/meshes/image_mesh.h"
#include "ui/meshes/mesh_effects.h"
#include "ui/meshes/outline_renderer.h"
#include "ui/meshes/polygon.h"
#include "ui/meshes/sprite_renderer_ui.h"

namespace tresk::ui {
namespace {

using Type = SpriteShape::Type;
using Fill = SpriteShape::FillType;

/// Lighter towards its top left, so that a mirror or a shift shows.
Ref<Sprite> Tile(std::string name = "tile", int width = 100) {
  return Sprite::FromSvg(
      std::move(name),
      Format(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="100" data-border="10 10 10 10">
      <rect width="{0}" height="100" rx="10" fill="#c84"/><circle cx="30" cy="30" r="20" fill="#fff"/></svg>)",
          width));
}

// The indices come in threes. The function called gives twice a triangle's area, hence the
// halving. Areas are added, not merged, so overlapping triangles would push the sum over the
// expected one.
float AreaOf(const List<Vector2>& points, const List<int>& triangles) {
  float area = 0;
  for (int i = 0; i < triangles.Count(); i += 3) {
    area += Maths2D::PseudoDistanceFromPointToLine(points[triangles[i]], points[triangles[i + 1]],
                                                   points[triangles[i + 2]]) /
            2;
  }
  return area;
}

using Meshes = CanvasTest;

TEST_F(Meshes, EachShapeCoversWhatItShould) {
  // Share is the part of the 200 by 150 box, 30000 in area, that the triangles should cover.
  struct Case {
    SpriteShape shape;
    int triangles;
    float share;
  };
  const QuadCorners rainbow{
      .topLeft = {.color = {1, 0, 0}}, .topRight = {.color = {0, 1, 0}}, .usePerVertexColor = true};
  // Some expected shares, worked out: a square kept in shape is 150 by 150, or 0.75. Borders of 10
  // that come out at 20 leave a hole of 160 by 110 in the unfilled frame. Whole tiles of 100 fit
  // two across and one up, 20000 of 30000. A diagonal fill of 0.25 covers a corner of 2 * 0.25 *
  // 0.25 = 0.125, and one of 0.75 leaves such a corner out, 0.875.
  const Case cases[] = {
      {{.corners = rainbow}, 2, 1},
      {{.invertX = true, .preserveAspect = PreserveAspect::On}, 2, 0.75f},
      {{.outlines = {{-50, -50}, {0, 50}, {50, -50}},
        .triangles = {0, 1, 2},
        .spriteSize = {100, 100}},
       1,
       0.5f},
      {{.type = Type::Sliced, .corners = rainbow}, 18, 1},
      {{.type = Type::Sliced, .filled = false, .pixelPerUnitModifier = -50},
       16,
       1 - 160 * 110 / 30000.f},
      {{.type = Type::Tiled}, 8, 1},
      {{.type = Type::Tiled, .integerTiling = true}, 4, 2 / 3.f},
      {{.type = Type::Tiled, .tiledOffset = {0.5f, 0.75f}}, 24, 1},
      {{.type = Type::Tiled, .tiledScale = {0, 1}}, 0, 0},
      {{.type = Type::Filled, .fillAmount = 0}, 1, 0},
      {{.type = Type::Filled, .fillAmount = 0.25f}, 2, 0.25f},
      {{.type = Type::Filled, .corners = rainbow, .fillAmount = 0.7f, .clockWise = false}, 4, 0.7f},
      {{.type = Type::Filled}, 5, 1},
      {{.type = Type::Filled,
        .fillType = Fill::Horizontal,
        .fillAmount = 0.3f,
        .leftToRight = true},
       2,
       0.3f},
      {{.type = Type::Filled, .fillType = Fill::Vertical, .fillAmount = 0.6f}, 2, 0.6f},
      {{.type = Type::Filled,
        .fillType = Fill::Diagonal,
        .fillAmount = 0.25f,
        .leftToRightDiagonal = true},
       1,
       0.125f},
      {{.type = Type::Filled, .fillType = Fill::Diagonal, .fillAmount = 0.75f}, 3, 0.875f},
  };
  const Ref<Sprite> tile = Tile();
  for (int i = 0; const auto& [shape, triangles, share] : cases) {
    // Three shapes to a row, 230 apart, with a new row 170 lower, so they don't overlap in the
    // picture taken at the end.
    const Vector2 place{230.f * static_cast<float>(i % 3 - 1),
                        540 - 170.f * static_cast<float>(i / 3)};
    auto& renderer = Box("Shape", place, {200, 150}).Add<SpriteRendererUI>();
    renderer.SetMySprite(tile);
    renderer.EditShape() = shape;
    const Mesh& mesh = renderer.GetMesh();
    EXPECT_EQ(std::ssize(mesh.triangles), 3 * triangles) << i;
    EXPECT_NEAR(
        AreaOf(List<Vertex>(mesh.vertices).Select(&Vertex::position), mesh.triangles) / 30000,
        share, 1e-4)
        << i;
    ++i;
  }

  auto& skewed = Box("Skewed", {230, -310}, {150, 120}).Add<ImageMesh>();
  skewed.SetMySprite(tile);
  skewed.EditCorners() = rainbow;
  skewed.EditCorners().topLeft.offset = {40, 0};
  // Vertex 1 is the top left one: half of 150 by 120 puts it at (-75, 60), and the offset moves it
  // 40 to the right.
  EXPECT_EQ(skewed.GetMesh().vertices[1].position, (Vector2{-35, 60}));
  // Animated corner by corner, and rebuilt as it goes.
  tween::To(skewed, image_mesh::kOffset[2], Vector2{0, 30}, 0.2f);
  tween::To(skewed, image_mesh::kColor[0], Color::White(), 0.2f);
  auto& filling = Box("Filling", {230, 200}, {150, 120}).Add<SpriteRendererUI>();
  filling.SetMySprite(tile);
  filling.EditShape() = {.type = Type::Filled, .fillType = Fill::Vertical};
  tween::To(filling, sprite_renderer_ui::kFillAmount, 0.5f, 0.2f);
  tween::To(filling, sprite_renderer_ui::kOffset[1], Vector2{-20, 0}, 0.2f);
  // Longer than the 0.2 seconds of the tweens, so the end values can be compared exactly.
  StepSeconds(0.3);
  // Vertex 2 is the top right one, raised by 30 from (75, 60).
  EXPECT_EQ(skewed.GetMesh().vertices[2].position, (Vector2{75, 90}));
  EXPECT_EQ(skewed.GetMesh().vertices[0].color, Color::White());
  EXPECT_EQ(filling.Shape().fillAmount, 0.5f);
  EXPECT_EQ(filling.Shape().corners.topLeft.offset, (Vector2{-20, 0}));
  const Mesh& filled = filling.GetMesh();
  EXPECT_NEAR(AreaOf(List<Vertex>(filled.vertices).Select(&Vertex::position), filled.triangles),
              150 * 60, 1);

  auto& warp = Box("Warp", {0, -540}, {700, 100}).Add<WarpTextTMP>();
  warp.textComponent = warp.GetNode().Add<Text>("", 64.f);
  warp.CurveScale = 25;
  // Called while the text is still empty, so it has to cope with no glyphs. The text set
  // afterwards is warped without a second call.
  warp.MakeWarp();
  warp.textComponent->SetText("Over hill and dale");
  StepSeconds(0.5);
  // How far the curve lifts a glyph: the height of its first corner over its baseline, at the
  // glyph where that is greatest.
  const float highest =
      List<GlyphQuad>::From(warp.textComponent->Quads()).Max([](const auto& quad) {
        return quad.corners[0].y - quad.baseline;
      });
  EXPECT_NEAR(highest, 50, 12);
  Shot("sprite_meshes");
}

TEST_F(Meshes, WorldSpritesFollowTheirRectangleAndTheirGroups) {
  const Node group = Box("Group", {}, {});
  canvas.Add<CanvasGroup>(0.5f);
  group.Add<CanvasGroup>(0.5f);
  auto& own = Box("Mesh", {}, {200, 100}, group).Add<SpriteRendererUI>();
  own.SetMySprite(Tile());
  auto& adapter = Box("Adapter", {50, 0}, {200, 100}, group).Add<SpriteRendererUIAdapter>();
  SpriteRenderer& renderer = adapter.spriteRenderer();
  renderer.SetSprite(Tile());
  // The sprite is square and the rectangle 200 by 100. Keeping the shape fits it inside as 100 by
  // 100; following the width gives 200 by 200, which sticks out above and below; following the
  // height gives 100 by 100 again.
  const std::pair<PreserveAspect, Vector2> fits[] = {{PreserveAspect::Off, {200, 100}},
                                                     {PreserveAspect::On, {100, 100}},
                                                     {PreserveAspect::ConstrainToX, {200, 200}},
                                                     {PreserveAspect::ConstrainToY, {100, 100}}};
  for (const auto& [aspect, size] : fits) {
    adapter.preserveAspect = aspect;
    Step();
    EXPECT_EQ(renderer.WorldBounds(), Rect::FromCenter({50, 0}, size));
  }
  // Both parts are under two groups of 0.5, yet the mesh's vertices carry a single 0.5, while the
  // adapter's renderer has the product, 0.25.
  EXPECT_EQ(own.GetMesh().vertices[0].color.a, 0.5f);
  EXPECT_EQ(renderer.color.a, 0.25f);

  renderer.SetDrawMode(SpriteDrawMode::Tiled);
  adapter.tiledScale = {2, 2};
  adapter.realColor.a = 0;
  Step();
  // The rectangle of 200 by 100 divided by the scale of 2. ConstrainToY is still set from the loop
  // but doesn't narrow a tiled sprite.
  EXPECT_EQ(renderer.Size(), (Vector2{100, 50}));
  // A fully transparent sprite isn't drawn at all: the renderer is switched off.
  EXPECT_FALSE(renderer.Enabled());
  adapter.SetSortingOrder();
  EXPECT_EQ(renderer.sorting.order, 2);
}

TEST_F(Meshes, TrianglesCoverAPolygonButNotItsHoles) {
  const auto square = [](float x, float y, float side) {
    return List<Vector2>::From(Corners({x, y, side, side}));
  };
  // Without holes n points give n - 2 triangles, and each hole adds two besides its points: 8 + 2
  // - 2 = 8 and 12 + 4 - 2 = 14. The notch in the pentagon takes 4 * 3 / 2 = 6 from 16. Two points
  // are no error, just no triangles.
  const std::tuple<Polygon, int, float> cases[] = {
      {Polygon(square(0, 0, 1)), 2, 1},
      {Polygon(List<Vector2>{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}), 3, 10},
      {Polygon(square(0, 0, 10), {square(4, 4, 2)}), 8, 96},
      {Polygon(square(0, 0, 10), {square(2, 4.5f, 1), square(4, 4, 2)}), 14, 95},
      {Polygon(List<Vector2>{{0, 0}, {1, 1}}), 0, 0},
  };
  for (const auto& [polygon, count, area] : cases) {
    const List<int> triangles = *TriangulatorV2::Triangulate(polygon);
    EXPECT_EQ(triangles.Count(), 3 * count);
    // The triangles index the polygon's points with those of its holes included.
    EXPECT_NEAR(AreaOf(polygon.points, triangles), area, 1e-3);
  }
  // Points on one line and a hole outside its outline can't be triangulated. The result is then
  // empty and an error is logged, which has to be taken so that it is accounted for.
  for (const Polygon& broken : {Polygon(List<Vector2>{{0, 0}, {1, 1}, {2, 2}}),
                                Polygon(square(0, 0, 1), {square(5, 5, 1)})}) {
    EXPECT_FALSE(TriangulatorV2::Triangulate(broken));
    EXPECT_TRUE(TakeError("Error triangulating mesh"));
  }
  EXPECT_TRUE(Maths2D::LineSegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  // Segments that merely share an end point don't count as crossing.
  EXPECT_FALSE(Maths2D::LineSegmentsIntersect({0, 0}, {2, 2}, {2, 2}, {2, 0}));
}

TEST_F(Meshes, ABandIsBuiltAndItsPatternStepped) {
  auto& band = canvas.AddChild("Band").Add<OutlineRenderer>();
  band.outlineData = {{{0, 0}, {{0, 1}}, 0.5f}, {{10, 0}, {{0, 1}}}};
  band.triangles = {0, 1, 2, 0, 2, 3};
  band.thickness = 2;
  band.internalPosition = 0.5f;
  band.BuildOutline();
  // The first point is moved along its direction by the full thickness of 2. Vertex 3 belongs to
  // the same point but lies on its other side.
  EXPECT_EQ(band.GetMesh().vertices[0].position, (Vector2{0, 2}));
  EXPECT_EQ(band.GetMesh().vertices[3].position, (Vector2{0, -0.5f}));

  auto& shifter = band.GetNode().Add<UvShifter>();
  // The flag is raised again before each frame, one step of the pattern per frame: 3 * 0.0625 =
  // 0.1875.
  for (int i = 0; i < 3; ++i, Step()) shifter.next = true;
  EXPECT_EQ(band.GetMesh().vertices[0].uv2.x, 0.1875f);
  // With both flags raised, reset wins and the pattern returns to its start.
  shifter.next = shifter.reset = true;
  Step();
  EXPECT_EQ(band.GetMesh().vertices[0].uv2.x, 0);
}

TEST_F(Meshes, GlyphsAreSizedByTheWidestAndReused) {
  // Glyph nodes out of use stay as inactive children, so they are filtered out here.
  const auto widths = [](const Component& label) {
    return Join(" ", label.GetNode().Children().Where(&Node::ActiveSelf).Select([](const Node& n) {
      return n.Size().x;
    }));
  };
  auto& text = Box("Text", {0, 100}, {600, 150}).Add<SpriteText>();
  text.font = MakeRef<SpriteFont>();
  // The number in a sprite's name is the character's code: 49 is "1" and 48 is "0".
  text.font->sprites = {{Tile("font/49", 40)}, {Tile("font/48", 80)}};
  text.size = 100;
  text.text = "10 x1";
  auto& number = Box("Number", {0, -100}, {600, 150}).Add<Number>();
  number.symbols = List<Ref<Sprite>>::Repeat(Tile("digit", 60), 10).Concat({Tile("point", 20)});
  number.size = 90;
  number.text = "1.2x5";
  Step(2);
  Shot("sprite_text");
  // The widest sprite, 80, is drawn at the size of 100, so the one of 40 becomes 50. The space and
  // the x have no sprite and take 40 each.
  EXPECT_EQ(widths(text), "50 100 40 40 50");
  // The digits of 60 are drawn 90 wide, the point of 20 becomes 30, and the x, which has no
  // symbol, takes half the size.
  EXPECT_EQ(widths(number), "90 30 90 45 90");
  EXPECT_GE(number.GetNode().Child(0).Size().y, 150);

  text.GetNode().SetHeight(50);
  text.text = "01";
  Step(2);
  // At full size a glyph would be 100 * 100 / 80 = 125 high. A height of 50 scales it by 0.4, so
  // 100 and 50 become 40 and 20.
  EXPECT_EQ(widths(text), "40 20");
  // The five nodes of the longer text are still there, with three of them inactive.
  EXPECT_EQ(text.GetNode().ChildCount(), 5);
}

}  // namespace
}  // namespace tresk::ui
