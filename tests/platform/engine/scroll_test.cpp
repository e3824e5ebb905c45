/*
 * Drives a scroll view and a virtualised list with simulated touches, wheel turns and direct
 * calls, then steps frames and checks where the content ends up. One fixture keeps a tall column
 * whose offset the tests read back. The other is itself the list's source: it supplies the count,
 * sizes and cells, and counts how often a cell is asked for. Tests that change the row count must
 * reload the list before they look at its cells.
 */
#include "platform/engine/controls/button.h"
#include "platform/engine/scroll/list_view.h"
#include "platform/engine/scroll/scrollbar.h"
#include "support/engine/touch_test.h"

namespace tresk {
namespace {

class Scrolling : public TouchTest {
 protected:
  static ScrollRect& View(const Node& parent, Vector2 size, Vector2 contentSize) {
    auto& view = Area(parent, size).Add<ScrollRect>();
    view.content = view.GetNode().AddChild("Content").Place(anchor::kTopLeft, {}, contentSize);
    // A view scrolls along one axis only: sideways if the content is wider than the view,
    // otherwise vertically.
    view.horizontal = contentSize.x > size.x;
    view.vertical = !view.horizontal;
    return view;
  }
  // 0 at the top, growing as the content moves up, to 3000 - 600 = 2400 at the end.
  float Y() const { return column.content.AnchoredPosition().y; }

  ScrollRect& column = View(canvas, {400, 600}, {400, 3000});
};

TEST_F(Scrolling, ADragTakesThePressFromAButtonButAWobbleDoesNot) {
  auto& button = Area(column.content, {400, 3000}).Add<Button>();
  int clicks = 0;
  button.onClick.Subscribe(this, [&] { ++clicks; });
  Press({});
  Slide({0, 8});
  Release();
  EXPECT_EQ(Y(), 0);
  Press({});
  Slide({0, 200});
  // The finger is still down here: the drag itself, not the release, ends the button's press.
  EXPECT_EQ(button.State(), ControlState::Normal);
  EXPECT_NEAR(Y(), 200, 1);
  Release();
  // The one click is the wobble's; the long drag added none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, AFlingGlidesAndAPullSpringsBack) {
  Press({});
  Slide({0, -200});
  // Past the top edge the content follows the finger only in part: a pull of 200 moves it between
  // 50 and 150.
  EXPECT_TRUE(Y() < -50 && Y() > -150) << Y();
  Release();
  StepSeconds(2);
  EXPECT_NEAR(Y(), 0, 0.1f);

  Press({});
  Slide({0, 200});
  Release();
  EXPECT_NEAR(column.velocity.y, 1200, 100);
  StepSeconds(5);
  EXPECT_GT(Y(), 700);
  EXPECT_EQ(column.velocity.y, 0);
}

TEST_F(Scrolling, ARowHandsVerticalDragsAndTheWheelToTheColumnAroundIt) {
  auto& row = View(column.content, {400, 3000}, {2000, 3000});
  Press({});
  Slide({-150, 20});
  // The finger rests before it lifts, so no glide adds to the 150 expected below.
  Step(30);
  Release();
  Press({});
  Slide({20, 150});
  Step(30);
  Release();
  Input::TurnWheel({0, -1});
  StepSeconds(1);
  // The smaller part of each drag is dropped: the 20 sideways leaves the row at -150, and the 20
  // down does not reach the column.
  EXPECT_NEAR(row.content.AnchoredPosition().x, -150, 1);
  EXPECT_NEAR(Y(), 150 + column.scrollSensitivity, 1);
}

TEST_F(Scrolling, TheNormalizedPositionAndTheBarAgree) {
  auto& bar = Area(canvas, {20, 600}, {300, 0}).Add<Scrollbar>();
  bar.handleRect = bar.GetNode().AddChild("Handle").Stretch();
  column.SetEnabled(false);
  column.verticalScrollbar = bar;
  column.SetEnabled(true);
  // Here 1 is the top and 0 the bottom.
  EXPECT_EQ(column.VerticalNormalizedPosition(), 1);
  column.SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_EQ(Y(), 2400);
  // The handle shows the share in view: 600 / 3000 = 0.2. A tap on the bar's middle then scrolls
  // to half of 2400.
  EXPECT_FLOAT_EQ(bar.Size(), 0.2f);
  Tap(bar.GetNode());
  EXPECT_NEAR(Y(), 1200, 1);
}

// Every tenth row is a tall heading.
class Lists : public TouchTest, public IListSource {
 protected:
  Lists() {
    list.spacing = 10;
    list.SetSource(this);
  }

  int GetNumberOfCells(ListView&) override { return count; }
  float GetCellViewSize(ListView&, int index) override { return KindOf(index).size; }
  Handle<ListCell> GetCellView(ListView&, int index) override {
    ++fills;
    return list.GetCellView(KindOf(index));
  }

  // Sizes, cells and the tiling check all take a row's kind from here, so they cannot disagree.
  static CellTemplate KindOf(int index) {
    return {index % 10 ? "Row" : "Heading", [](Node) {}, index % 10 ? 90.f : 190.f};
  }
  void ExpectViewIsTiled() {
    const auto cells = list.ActiveCells();
    // The view spans -300 to 300; a gap of 10 between rows may lie at either edge, hence 290.
    EXPECT_GE(cells.First()->GetNode().WorldRect().YMax(), 290);
    EXPECT_LE(cells.Last()->GetNode().WorldRect().y, -290);
    for (const auto& cell : cells) {
      EXPECT_EQ(cell->CellIdentifier(), KindOf(cell->DataIndex()).cellIdentifier);
    }
  }

  ListView& list = canvas.AddChild("List").Place(anchor::kCenter, {}, {400, 600}).Add<ListView>();
  int count = 10'000;
  int fills = 0;
};

TEST_F(Lists, OnlyTheRowsInViewExistAndEachIsFilledOnce) {
  Step();
  for (int frame = 0; frame < 200; ++frame) {
    // Steps of 55 are shorter than any row, so none is jumped over and the fills must equal the
    // last index plus one.
    list.SetScrollPosition(static_cast<float>(frame) * 55);
    ExpectViewIsTiled();
  }
  EXPECT_EQ(fills, list.ActiveCells().Last()->DataIndex() + 1);
  EXPECT_LE(list.content.ChildCount(), 8);
}

TEST_F(Lists, AnEasedJumpCentresTheRowAndAlwaysReportsItsEnd) {
  int ends = 0;
  const ListJump centred{0.5f, 0.5f, true, 0.5f, Ease::InOutSine, {this, [&] { ++ends; }}};
  list.JumpToDataIndex(5005, centred);
  StepSeconds(0.6);
  EXPECT_NEAR(list.CellAt(5005)->GetNode().WorldRect().Center().y, 0, 0.5f);
  ExpectViewIsTiled();
  // The target lies past the last row, and the list is switched off mid-jump: it must land at the
  // end and still report. Unlike the column's, this normalized position is 1 at the end.
  list.JumpToDataIndex(count + 5, centred);
  list.GetNode().SetActive(false);
  EXPECT_EQ(list.NormalizedScrollPosition(), 1);
  EXPECT_EQ(ends, 2);
}

TEST_F(Lists, RowsThatLeaveRoomStandInTheMiddleOfAListThatCentresThem) {
  list.centreShort = true;
  count = 2;  // a heading of 190 and a row of 90, 10 apart: 290 of the list's 600
  list.ReloadData();
  Step();
  const auto cells = list.ActiveCells();
  ASSERT_EQ(cells.Count(), 2);
  EXPECT_NEAR(cells.First()->GetNode().WorldRect().YMax(), 145, 0.5f);
  EXPECT_NEAR(cells.Last()->GetNode().WorldRect().y, -145, 0.5f);
  count = 10;  // more than the list holds: from its top, as ever
  list.ReloadData();
  Step();
  EXPECT_NEAR(list.ActiveCells().First()->GetNode().WorldRect().YMax(), 300, 0.5f);
}

TEST_F(Lists, AReloadKeepsItsPlaceAsFarAsTheRowsReach) {
  list.ReloadData();
  list.SetScrollPosition(5000);
  Step();
  int scrolls = 0;
  list.onScrolled.Subscribe(this, [&] { ++scrolls; });
  list.ReloadData();
  list.SetScrollPosition(5000);
  Step();
  EXPECT_EQ(scrolls, 0);
  count = 10;
  list.ReloadInPlace();
  // Ten rows take 190 + 9 * 90 + 9 * 10 = 1090, so 5000 is cut to 1090 - 600 = 490.
  EXPECT_EQ(list.ScrollPosition(), 490);
  ExpectViewIsTiled();
  count = 0;
  list.ReloadInPlace();
  EXPECT_TRUE(list.ActiveCells().IsEmpty());
}

TEST_F(Lists, SnapsOnARowAfterAFling) {
  list.snapping = true;
  int snapped = -1;
  list.onSnapped.Subscribe(this, [&](int index) { snapped = index; });
  Step();
  Press({});
  Slide({0, 230});
  Release();
  StepSeconds(3);
  // The drag alone would put 300 + 230 = 530 in the middle, which is row 4 (500 to 590); a higher
  // index shows that the fling carried on.
  ASSERT_GT(snapped, 4);
  EXPECT_NEAR(list.CellAt(snapped)->GetNode().WorldRect().Center().y, 0, 0.5f);
}

}  // namespace
}  // namespace tresk
