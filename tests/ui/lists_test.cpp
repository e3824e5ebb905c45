/*
 * Checks scroll views and list sources by the text or position of the rows that come into view.
 * Two fixtures carry the work: one scrolls a long data list through ten reused row views, the
 * other puts wrappers between a ListView and a source of two rows. Data is changed first and then
 * announced, through ResetElements, ReloadData or Fill, and frames pass before the rows are read.
 */
#include "support/engine/touch_test.h"
#include "ui/lists/adaptive_scroll_view.h"
#include "ui/lists/leaderboard_scroller.h"
#include "ui/lists/list_companions.h"
#include "ui/lists/list_sources.h"
#include "ui/scroll/scroll_decorations.h"
#include "ui/scroll/scroll_position_lerp.h"
#include "ui/scroll/scroll_rect_extensions.h"

namespace tresk::ui {
namespace {

// Row views are reused for other entries, so the text component is fetched if it is there already
// and added the first time.
class Numbers : public AdaptiveScrollView<int> {
  void SetItem(Node row, const int& entry) override { row.GetOrAdd<Text>().SetText(ToText(entry)); }
};

/// A view of 400 by 400 over ten row views of 70, with 10 between them.
class Scrolling : public TouchTest {
 protected:
  Scrolling() { scroll.content = content; }

  // The row views must exist before the component is added. Each has a size of 0 on the axis
  // across the scrolling, where only its 70 along it is given. With padding, entries follow one
  // another every 80, so a view of 400 shows five.
  Numbers& MakeNumbers(int count, bool horizontal = false) {
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    const Vector2 start = horizontal ? anchor::kLeft : anchor::kTop;
    content.Place(start, {}, {400, 400});
    for (int i = 0; i < 10; ++i)
      content.AddChild("Row").Place(start, {}, horizontal ? Vector2{70, 0} : Vector2{0, 70});
    auto& numbers = view.Add<Numbers>();
    numbers.padding = 10;
    for (int i = 0; i < count; ++i) numbers.data.Add(i);
    return numbers;
  }
  std::string InView() {
    StepSeconds(1);
    const auto seen = [this](const Node& row) {
      // Spare row views are switched off or lie outside the view; both kinds are left out.
      return row.ActiveSelf() && row.WorldRect().Overlaps(view.WorldRect());
    };
    return Join(" ",
                content.Children().Where(seen).OrderBy(&Node::Name).Select([](const Node& row) {
                  return row.Get<Text>()->GetText();
                }));
  }

  const Node view = Area(canvas, {400, 400});
  const Node content = view.AddChild("Content").DockTop(1000);
  ScrollRect& scroll = view.Add<ScrollRect>();
};

class BothWays : public Scrolling, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Horizontal, BothWays, testing::Bool());

TEST_P(BothWays, RowViewsFollowAJumpInEitherDirection) {
  Numbers& numbers = MakeNumbers(100, GetParam());
  numbers.ResetElements(50);
  // The ten row views cover 45 to 54, so entry 50 has spare ones on both sides.
  EXPECT_EQ(content.Child(0).Name(), "000000045");
  EXPECT_EQ(InView(), "48 49 50 51 52");
  // The first argument is the axis and the second the position along it. The far end is 1
  // horizontally but 0 vertically, where 1 means the top.
  scroll.SetNormalizedPosition(GetParam() ? 0 : 1, GetParam() ? 1 : 0);
  EXPECT_EQ(InView(), "95 96 97 98 99");
  // With false the view is refreshed in place, while the entry number 0 below asks for a jump to
  // the first entry.
  numbers.ResetElements(false);
  EXPECT_EQ(InView(), "95 96 97 98 99");
  scroll.SetNormalizedPosition(GetParam() ? 0 : 1, GetParam() ? 0 : 1);
  EXPECT_EQ(InView(), "0 1 2 3 4");
  numbers.data = {7, 8};
  numbers.ResetElements(0);
  // Two entries leave eight row views over, which must no longer show their old numbers.
  EXPECT_EQ(InView(), "7 8");
}

TEST_F(Scrolling, AGridHasRoomForItsLastEntryAndItsFooter) {
  Numbers& numbers = MakeNumbers(9);
  numbers.grid = true;
  numbers.toBottom = canvas.AddChild("Footer");
  numbers.toBottom.AddChild("Invite");
  numbers.ResetElements(true);
  // Nine entries in two columns make five rows of 80, and the footer adds its own height of 100.
  EXPECT_EQ(content.Size().y, 5 * 80 + 100);
  // Entry 7 is second in the fourth row: its right edge is the view's, 200, and its top lies three
  // rows of 80 below the view's top.
  EXPECT_EQ(content.Child(7).WorldRect().Max(), (Vector2{200, 200 - 3 * 80}));
  EXPECT_EQ(numbers.toBottom.Parent(), content.Child(8));
  numbers.data.Clear();
  numbers.ResetElements(true);
  // With no entries there is no last row to hold the footer, so it moves to the view itself.
  EXPECT_EQ(numbers.toBottom.Parent(), view);
}

TEST_F(Scrolling, ATargetIsBroughtToTheMiddle) {
  const Node target = Box("Target", {0, 200}, {50, 50}, content);
  auto& lerp = target.Add<ScrollPositionLerp>();
  // The target's middle is 300 below the top of the content. Centring it in a view of 400 means
  // scrolling by 300 - 200 = 100 of the possible 1000 - 400 = 600, and counted from the top that
  // is 1 - 100 / 600 = 5 / 6.
  EXPECT_NEAR(ScrollRectExtensions::GetDestinationNormalizedPosition(scroll, target, 1), 5 / 6.f,
              1e-5);
  Step();
  // Unscrolled, the target is 100 from the view's middle, half of the 200 to its edge. The value
  // reaches 1 when the target is in the middle.
  EXPECT_FLOAT_EQ(lerp.CurrentValue(), 0.5f);
  const auto slow = ScrollRectExtensions::CenterToAnimatedSpeed(scroll, target, 1, 0.5f, scroll);
  ASSERT_TRUE(StepUntil([&] { return slow.State() == PromiseState::Fulfilled; }));
  EXPECT_NEAR(lerp.CurrentValue(), 1, 0.04);
  ScrollRectExtensions::CenterTo(scroll, target, 1);
  // Already in place, so the promise is fulfilled at once, without a frame or the full second.
  EXPECT_EQ(ScrollRectExtensions::CenterToAnimatedTime(scroll, target, 1, 1, scroll).State(),
            PromiseState::Fulfilled);
}

TEST_F(Scrolling, AHoldEndsAtTheFirstTouchEvenOnAButton) {
  // The button covers the whole content and would receive the touch itself; the hold has to notice
  // it all the same.
  Area(content, {400, 1000}).Add<Button>();
  {
    const BuildScope wiring;
    view.Add<ScrollHoldUntilTouch>().scroll = scroll;
  }
  scroll.SetVerticalNormalizedPosition(0);
  Step();
  // The position set to 0 was put back to 1 by the hold. After the tap the same call is left
  // alone.
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1);
  Tap(view);
  scroll.SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0);
}

CellTemplate RowNamed(std::string name) {
  // The name is captured by value, because the template is used long after this call has returned.
  return {name, [name](Node row) { row.Add<Text>(name); }, 120};
}

// A source of two rows with different sizes, 200 and 100, so that a mix-up in the order of sizes
// changes what fits in the list.
struct Pages : Component, IEnhancedScrollerPagedDelegate {
  int GetNumberOfCells(ListView&) override { return 2; }
  float GetCellViewSize(ListView&, int dataIndex) override { return dataIndex == 0 ? 200 : 100; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override {
    return list.GetCellView(RowNamed(ToText(dataIndex)));
  }
  bool CanLoadMore() const override { return more; }

  bool more = true;
};

class Sources : public CanvasTest {
 protected:
  // A new wrapper takes the previous one's place as the list's source and asks the same pages, so
  // wrappers are tested one at a time and not stacked.
  template <class Wrapper>
  Wrapper& Wrap() {
    auto& wrapper = canvas.Add<Wrapper>();
    wrapper.delegate = pages;
    list.SetSource(wrapper);
    return wrapper;
  }
  std::string Rows() {
    // The list is made to ask its source again, which is how a change such as that of more reaches
    // the rows.
    list.ReloadData();
    Step();
    return Join(" ", list.ActiveCells().Select([](const auto& cell) {
      return cell->GetNode().template Get<Text>()->GetText();
    }));
  }

  ListView& list = Box("List", {}, {400, 500}).Add<ListView>();
  Pages& pages = canvas.Add<Pages>();
};

TEST_F(Sources, WrappersReorderAndAddRows) {
  Wrap<EnhancedScrollerReversedScroll>();
  EXPECT_EQ(Rows(), "1 0");
  Wrap<EnhancedScrollerFillWithDefault>().defaultCellPrefab = RowNamed("blank");
  EXPECT_EQ(list.NumberOfCells(), 5);
  // Rows of 200, 100, 120 and 120 add up to 540 and already cover the list's 500, so the fifth has
  // no active cell.
  EXPECT_EQ(Rows(), "0 1 blank blank");
  Wrap<EnhancedScrollerPagedScroll>().loadMoreButtonPrefab = RowNamed("more");
  EXPECT_EQ(Rows(), "0 1 more");
  pages.more = false;
  EXPECT_EQ(Rows(), "0 1");

  list.padding.top = 5;
  canvas.Add<EnhancedScrollerPadToCenter>().scroller = list;
  Step();
  list.SetSource(pages);
  // Half of the room beside the first row is (500 - 200) / 2 = 150, added to the 5 set before;
  // beside the last it is (500 - 100) / 2 = 200.
  EXPECT_EQ(list.padding, (Insets{.top = 155, .bottom = 200}));
}

TEST_F(Sources, ARankingKeepsItsPlaceWhenFilledAgain) {
  struct Entry {
    std::string userId;
  };
  struct Ranking : AbstractPlayerLeaderboardScroller<Entry, ListCell> {
    void FillCellView(const Entry&, ListCell&, bool, bool) override {}
  };
  const auto ranking = Spawn<Ranking>([this](Ranking& made) {
    made.scroller = list;
    made.prefab = RowNamed("player");
    made.noData = canvas.AddChild("Nobody");
    // This asks for a scroll to the player's entry, yet filling again must leave the list at 2000
    // when the entries all belong to "other".
    made.scrollToEntryOnReload = true;
  });
  ranking->Fill(List<Entry>::Repeat({"other"}, 50));
  Step();
  list.SetScrollPosition(2000);
  Step();
  ranking->Fill(List<Entry>::Repeat({"other"}, 50));
  Step(2);
  EXPECT_NEAR(list.ScrollPosition(), 2000, 0.01);
  EXPECT_FALSE(ranking->noData.ActiveSelf());
}

}  // namespace
}  // namespace tresk::ui
