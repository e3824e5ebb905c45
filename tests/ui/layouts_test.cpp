/*
 * Checks layout components by what they leave behind: a test builds nodes, lets frames pass and
 * compares the resulting rectangles, viewports or sorting. The fixture's 300 by 300 box in the
 * middle of the canvas serves as parent, target or boundary, and Places turns its children into
 * one string, so a whole arrangement is compared at once. Components are mostly given time through
 * Step before they are read; the banner calls are the exception, as their effect on a shown
 * container is expected at once. Expected numbers assume a canvas of 720 by 1280 units.
 */
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"
#include "ui/labels/size_equalizers.h"
#include "ui/layout/anchoring.h"
#include "ui/layout/flexible_layout.h"
#include "ui/layout/flexible_layout_group.h"
#include "ui/layout/grid_layouts.h"
#include "ui/layout/orientation_layouts.h"
#include "ui/layout/step_content_size_fitter.h"
#include "ui/screen/cameras.h"
#include "ui/screen/container_manager.h"
#include "ui/screen/safe_area.h"
#include "ui/screen/sorting_layers.h"

namespace tresk::ui {
namespace {

// GoogleTest constructs a new fixture for each test, so the box starts with no cells and no layout
// component.
class Layouts : public CanvasTest {
 protected:
  // The cells start on top of one another at the box's centre, so the places read later are the
  // layout's doing and not left over from the setup.
  void AddCells(int count, Vector2 size) {
    for (int i = 0; i < count; ++i)
      Box("Cell", {}, size, box).Add<LayoutElement>().SetFixedSize(size);
  }
  /// Of the cells' top left corners, from that of the box.
  std::string Places() {
    // Layout happens as frames pass, so a change made just before this call is in effect by the
    // time the corners are read.
    Step(2);
    return Join(" ", box.Children().Select([this](const Node& cell) {
      const Rect rect = cell.WorldRect();
      // World y grows upwards, so the distance down from the top edge is the box's YMax less the
      // cell's. Measuring from the box keeps the numbers valid after it is resized.
      return Format("{0},{1}", rect.x - box.WorldRect().x, box.WorldRect().YMax() - rect.YMax());
    }));
  }

  const Node box = Box("Box", {}, {300, 300});
};

TEST_F(Layouts, RowsWrapAtTheEdgeTheLimitAndBeforeAGroup) {
  AddCells(4, {90, 40});
  auto& layout = box.Add<FlexibleLayout>();
  // Three cells take 270 of the 300; a fourth would need 360, so it wraps.
  EXPECT_EQ(Places(), "0,0 90,0 180,0 0,40");
  // The pair needs 180 after the 180 already used. It moves down whole, although its first cell
  // alone would have fitted.
  layout.keepTogether = {{{box.Child(2), box.Child(3)}}};
  layout.SetLayout();
  EXPECT_EQ(Places(), "0,0 90,0 0,40 90,40");
  layout.maxColumns = 3;
  layout.anchor = anchor::kCenter;
  layout.spacing = {10, 10};
  box.SetWidth(500);
  // At 500 wide the pair fits by width, so the limit of three columns is what splits it. The first
  // row is 3 * 90 + 2 * 10 = 290 wide and starts at (500 - 290) / 2 = 105; the lone cell starts at
  // (500 - 90) / 2 = 205. Both rows are 90 high together, which puts the top at (300 - 90) / 2 =
  // 105.
  EXPECT_EQ(Places(), "105,105 205,105 305,105 205,155");
}

TEST_F(Layouts, AWrappingGroupSettlesOnEitherAxis) {
  // Counts the layout passes that reach the box. A group that kept marking itself for layout would
  // show up here as a count that grows with the frames.
  struct Passes : Component, ILayoutController {
    void SetLayout(int) override { ++count; }
    int count = 0;
  };
  AddCells(4, {100, 100});
  WrappingLayout settings{
      .spacing = {10, 10}, .childForceExpandWidth = false, .childForceExpandHeight = false};
  auto& group = box.Add<FlexibleLayoutGroup>(settings);
  // Three cells and their gaps would need 320, more than the 300 available, so a row holds two: 2
  // * 100 + 10 = 210, which is also the preferred width checked next.
  EXPECT_EQ(Places(), "0,0 110,0 0,110 110,110");
  EXPECT_EQ(Layout::PreferredSize(box, 0), 210);

  AddCells(1, {100, 100});
  settings.StartAxis = 1;
  group.Configure(settings);
  // Along the vertical axis the columns fill first. The third one ends at 320, past the box's
  // right edge: wrapping is decided by the height here, not by the width.
  EXPECT_EQ(Places(), "0,0 0,110 110,0 110,110 220,0");
  // Added after the arrangement has settled, so the five frames that follow should bring it no
  // pass at all.
  const auto& passes = box.Add<Passes>();
  Step(5);
  EXPECT_EQ(passes.count, 0);
}

TEST_F(Layouts, GridsTakeTheirCellsFromTheContainer) {
  AddCells(5, {1, 1});
  auto& grid = box.Add<UltimateGridLayout>();
  EXPECT_EQ(Places(), "0,0 100,0 200,0 0,100 100,100");
  grid.elementArrangement = UltimateGridLayout::ElementArrangement::FixedRows;
  grid.rows = 2;
  // Three columns by two rows give cells of 100 by 150. The second row has two of its three places
  // taken, so it moves right by half a cell, to 50 and 150.
  grid.centerElements = true;
  grid.SetDirty();
  EXPECT_EQ(Places(), "0,0 100,0 200,0 50,150 150,150");
  grid.elementArrangement = UltimateGridLayout::ElementArrangement::FixedColumns;
  grid.SetDirty();
  // With fixed columns the cells run downwards first. The fifth is alone in its column and stands
  // at (300 - 150) / 2 = 75.
  EXPECT_EQ(Places(), "0,0 0,150 100,0 100,150 200,75");

  auto& adaptive =
      Box("Adaptive", {}, {600, 100})
          .Add<AdaptiveGridLayout>(GridLayout{.spacing = {10, 0},
                                              .constraint = GridConstraint::FixedColumnCount,
                                              .constraintCount = 4});
  Step();
  // The width left by four gaps of 10 is shared out: (600 - 40) / 4 = 140. Three gaps would have
  // given 142.5.
  EXPECT_EQ(adaptive.CellSize(), (Vector2{140, 100}));
}

TEST_F(Layouts, ARowBecomesAColumnWhenItIsNarrow) {
  AddCells(2, {100, 100});
  // The two groups sit on nodes of their own without the cells. The switcher has to carry the
  // chosen arrangement over to its target, the box.
  const LinearLayout corner{.alignment = anchor::kTopLeft};
  {
    const BuildScope wiring;
    auto& switcher = box.Add<DimensionBasedLayoutSwitcher>();
    switcher.threshold = 250;
    switcher.target = box;
    switcher.belowOrAtThresholdLayout = canvas.AddChild("Column").Add<VerticalLayoutGroup>(corner);
    switcher.aboveThresholdLayout = canvas.AddChild("Row").Add<HorizontalLayoutGroup>(corner);
  }
  EXPECT_EQ(Places(), "0,0 100,0");
  // Exactly at the threshold counts as narrow, as the name of the field for the column says.
  box.SetWidth(250);
  EXPECT_EQ(Places(), "0,0 0,100");
}

TEST_F(Layouts, SizesStopAtACapAndMoveInSteps) {
  auto& cap = box.AddChild("Capped").Add<MaxSize>();
  cap.applyX = true;
  // The height of 0 is no cap, because applyX alone is set: the node keeps its height of 100 in
  // both rounds.
  cap.maxSize = {600, 0};
  for (const auto& [room, width] : {std::pair(800.f, 600.f), {500, 500}}) {
    box.SetWidth(room);
    Step();
    EXPECT_EQ(cap.GetNode().Size(), (Vector2{width, 100}));
  }
  const Node stepped = canvas.AddChild("Stepped");
  stepped.Add<StepContentSizeFitter>(FitMode::PreferredSize).SetStep({{20, 0}, {50, 0}});
  // The width is the smallest of 20, 70, 120, 170 and so on that holds what is wanted: 130 goes up
  // to 20 + 3 * 50 = 170, 120 is met exactly by 20 + 2 * 50, and 10 stops at the minimum of 20.
  for (const auto& [wanted, width] : {std::pair(130.f, 170.f), {120, 120}, {10, 20}}) {
    stepped.GetOrAdd<LayoutElement>().SetPreferredWidth(wanted);
    Step();
    EXPECT_EQ(stepped.Size().x, width);
  }
}

TEST_F(Layouts, LabelsShareTheSizeOfTheLongest) {
  List<Handle<Text>> labels;
  // The empty label takes part to show that it neither breaks the search for a common size nor
  // decides it.
  for (const char* words : {"Short", "A rather longer label", ""}) {
    labels.Add(Box("Label", {}, {200, 60}, box).Add<Text>(words, 40.f));
    // Without wrapping a long text can't escape into a second line, so the font size has to give
    // way.
    labels.Last()->SetWrap(false);
  }
  TextSizeEqualizer& whole = canvas.Add<TextSizeEqualizer>();
  whole.Resize(labels);
  const float size = labels[0]->FontSize();
  EXPECT_LT(size, 30);
  EXPECT_FALSE(labels[1]->Overflows());

  // No Resize call is made for this one: it takes its elements from the field and acts as frames
  // pass.
  auto& following = box.Add<TextMeshProSizeEqualizer>();
  following.maxFontSize = 40;
  following.finalSizeMultiplier = 0.5f;
  following.resizableElements = labels;
  Step(2);
  EXPECT_NEAR(labels[0]->FontSize(), size / 2, 0.6);
  EXPECT_EQ(labels[0]->FontSize(), labels[1]->FontSize());
}

TEST_F(Layouts, ObjectsAndCamerasFollowOtherRectangles) {
  auto& pinned = canvas.AddChild("Pinned").Add<AnchorToRectTrasform>();
  pinned.target = box;
  // Outside the range from 0 to 1 on both axes. The expected (150, -150) is the box's lower right
  // corner, so the values count as 1 and 0.
  pinned.attachPivot = {2, -1};
  auto& between = canvas.AddChild("Between").Add<AnchoredRectTransform>();
  between.left = between.bottom = box;
  between.right = between.top = Box("Far", {250, 400}, {100, 100});
  auto& camera = canvas.AddChild("Camera").Add<Camera>();
  camera.GetNode().Add<RectTransformCamera>().rectTransform = Box("Half", {180, 0}, {360, 1280});
  Step();
  EXPECT_EQ(pinned.GetNode().Position().XY(), (Vector2{150, -150}));
  // Far covers 200 to 300 across and 350 to 450 upwards. Across, the result runs from the box's
  // left edge to Far's right one; upwards it fills the gap from the box's top, 150, to Far's
  // bottom, 350.
  EXPECT_EQ(between.GetNode().WorldRect(), Rect::FromMinMax({-150, 150}, {300, 350}));
  // The rectangle covers x from 0 to 360 on a canvas that runs from -360 to 360, hence the right
  // half of the screen.
  EXPECT_EQ(camera.viewport, (Rect{0.5f, 0, 0.5f, 1}));
}

TEST_F(Layouts, AnObjectThatWouldLeaveItsRoomGoesToTheTargetsOtherSide) {
  const Node target = Box("Target", {0, -100}, {100, 40});
  const Node card = Box("Card", {}, {200, 100});
  card.SetPivot(anchor::kTop);
  auto& pointer = card.Add<AnchorToRectTrasform>();
  pointer.target = target;
  pointer.attachPivot = anchor::kBottom;
  pointer.attachPosition = {0, -10};
  pointer.within = box;
  // Below the target the card would start at -120 - 10 = -130 and end at -230, under the box's
  // bottom of -150. Mirrored, the gap of 10 goes above the target's top: -80 + 10 = -70.
  Step();
  // Below a target low in the box it would pass the bottom: it stands above it.
  EXPECT_TRUE(pointer.Flipped());
  EXPECT_EQ(card.WorldRect(), Rect::FromMinMax({-100, -70}, {100, 30}));
  // With room below, it comes back under the target, its pivot as it was.
  target.SetPosition({0, 100, 0});
  Step();
  EXPECT_FALSE(pointer.Flipped());
  EXPECT_EQ(card.Pivot(), anchor::kTop);
  EXPECT_EQ(card.WorldRect(), Rect::FromMinMax({-100, -30}, {100, 70}));
  // Too tall for either side, it keeps the side asked for.
  card.SetSizeDelta({200, 280});
  Step();
  EXPECT_FALSE(pointer.Flipped());
  EXPECT_FLOAT_EQ(card.WorldRect().YMax(), 70);
}

TEST_F(Layouts, ContentKeepsClearOfNotchesAndTheBanner) {
  using enum SafeAreaFitter::OverlayName;
  Screen::Resize({1440, 2560}, {.top = 256, .bottom = 64});
  const auto content =
      Spawn<SafeAreaFitter>([](auto& fitter) { fitter.GetNode().template Add<Camera>(); });
  const auto backdrop = Spawn<SafeAreaFitter>([this](SafeAreaFitter& fitter) {
    fitter.backgroundCamera = true;
    for (const auto name : {Top, Bottom, Left, Right})
      fitter.safeAreaOverlays.Add({name, canvas.AddChild("Bar")});
  });
  box.Stretch().Add<NewContainerManager>();
  Step(4);
  // Insets of 256 and 64 pixels take 320 of 2560, which leaves 0.875 of the height.
  EXPECT_FLOAT_EQ(content->GetNode().Get<Camera>()->viewport.height, 0.875f);
  // Two pixels make one canvas unit here, so the notch of 256 pixels needs a bar 128 high. The
  // bar's width stays as it was.
  EXPECT_EQ(backdrop->safeAreaOverlays[0].transform.Size(), (Vector2{100, 128}));

  NewContainerManager::SetBannerHeight(200);
  // A height of 0 doesn't replace the known one: the container stays at 105, which is 200 pixels
  // as 100 units and 5 more.
  NewContainerManager::SetBannerHeight(0);
  EXPECT_FLOAT_EQ(box.OffsetMin().y, 105);
  // A banner that failed to load, or went, leaves its room to the screen, which one that comes
  // takes back.
  NewContainerManager::SetBannerShown(false);
  EXPECT_FLOAT_EQ(box.OffsetMin().y, 0);
  NewContainerManager::SetBannerShown(true);
  EXPECT_FLOAT_EQ(box.OffsetMin().y, 105);
}

// A hidden screen laid out ahead of its entrance keeps the banner's room as it will once shown.
TEST_F(Layouts, AHiddenScreenLaidOutAheadKeepsTheBannersRoom) {
  Screen::Resize({1440, 2560});
  box.Stretch().Add<NewContainerManager>();  // a shown screen's
  Step();
  NewContainerManager::SetBannerHeight(200);
  const Node screen = Box("Screen", {}, {300, 300});
  screen.SetActive(false);
  const Node container = Box("Container", {}, {300, 300}, screen);
  container.Stretch().Add<NewContainerManager>();
  // The screen is inactive, so the container can't rely on frames to place it; this call lays the
  // hidden subtree out directly.
  Layout::RebuildAside(screen);
  EXPECT_FLOAT_EQ(container.OffsetMin().y, 105);
}

// So does one laid out ahead before any screen kept clear of the banner has shown, as home is at
// the start: it keeps the room that they will.
TEST_F(Layouts, AHiddenScreenLaidOutAheadOfTheFirstShownOneKeepsTheBannersRoom) {
  Screen::Resize({1440, 2560});
  NewContainerManager::SetBannerHeight(200);
  const Node screen = Box("Screen", {}, {300, 300});
  screen.SetActive(false);
  const Node container = Box("Container", {}, {300, 300}, screen);
  container.Stretch().Add<NewContainerManager>();
  // A frame passes with no active container, so the height has to be kept somewhere other than in
  // a shown one.
  Step();
  Layout::RebuildAside(screen);
  EXPECT_FLOAT_EQ(container.OffsetMin().y, 105);
  // Showing the screen must not move the container: a different offset now would be a visible
  // jump.
  screen.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(container.OffsetMin().y, 105);
  NewContainerManager::SetBannerShown(false);
  EXPECT_FLOAT_EQ(container.OffsetMin().y, 0);
}

TEST_F(Layouts, ARaisedPartGoesBackToWhatItWas) {
  // The two parts start differently: the box has no Canvas of its own, while the canvas node has
  // one. Going back therefore means losing the component in one case and regaining its sorting in
  // the other.
  for (const Node& part : {box, canvas}) {
    auto& lift = part.Add<ChangeSortingLayer>();
    lift.settings = {{"raised", "Overlay", 3, true}};
    lift.SetLayerSetting("raised");
    // Restored and raised again with no frame between, so a removal still pending from the restore
    // must not take the Canvas that the second raise needs.
    lift.RestoreDefaultState();
    lift.SetLayerSetting("raised");
    // A name that isn't among the settings leaves the current one in force.
    lift.SetLayerSetting("unknown");
    Step();
    EXPECT_EQ(lift.LayerSetting(), "raised");
    EXPECT_EQ(part.Get<Canvas>()->sorting, (Sorting{"Overlay", 3}));
    lift.SetLayerSetting("$default");
  }
  // The checks wait for a frame, by which time the box's added Canvas has to be gone.
  Step();
  EXPECT_FALSE(box.Get<Canvas>());
  EXPECT_EQ(canvas.Get<Canvas>()->sorting, Sorting{});
}

}  // namespace
}  // namespace tresk::ui
