/*
 * Swipes, taps and direct requests move rows of pages here, and the tests check which page comes
 * to rest and which events are told on the way. `Row` builds the view and its content, `MakeRow`
 * fills them with the scroll type under test, and `Record` writes the events into one string, so
 * that their order can be compared as text. Most checks wait for the motion to settle before they
 * ask which page is in the middle. Pages carry their creation number as name, which stays the same
 * when their index changes.
 */
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "support/engine/touch_test.h"
#include "ui/snap/snap_scroll_companions.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/snap/snapped_scroll_companions.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::ui {
namespace {

/// A row of pages 200 wide in a view of 600.
class Row : public TouchTest {
 protected:
  // Call it once per test, since it adds the scroll, the layout group and the fitter anew. The
  // fitter widens the content to its pages: five of 200 make 1000 in a view of 600.
  template <class Scroll = ScrollRect>
  Scroll& MakeRow(int count) {
    auto& scroll = view.Add<Scroll>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.content = content;
    content.Add<HorizontalLayoutGroup>(LinearLayout{.controlWidth = true});
    content.Add<ContentSizeFitter>(FitMode::PreferredSize);
    for (int i = 0; i < count; ++i) AddPage();
    return scroll;
  }
  Node AddPage() {
    // The name is the child count before the page is added, so the first page is "0" and a sixth
    // is "5" wherever it is moved later.
    const Node page = content.AddChild(ToText(content.ChildCount()));
    page.Add<Image>(Color::Hex(0x802020 + 0x2800u * static_cast<unsigned>(content.ChildCount())));
    page.Add<LayoutElement>().SetFixedSize({200, 100});
    return page;
  }
  void Record(Event<int, Node>& event, std::string sign) {
    // `sign` is captured by value because the handler outlives this call. Centring index 3 with
    // the sign "+" appends "+3".
    event.Subscribe(this, [this, sign](int index, Node) { heard += sign + ToText(index); });
  }
  // `rest` holds the finger still for that many frames before it lifts, which takes the speed out
  // of the release. The 1.5 seconds after it let the snap finish.
  void Swipe(float distance, int frames, int rest = 0) {
    Press({});
    Slide({distance, 0}, frames);
    Step(rest);
    Release();
    StepSeconds(1.5);
  }
  /// The name of the page that is exactly in the middle.
  std::string Middle() const {
    // Hidden pages are passed over because their rectangle can still lie in the middle. The 0.6
    // allows for rounding; halfway between two pages the answer is "none".
    for (const Node& page : content.Children()) {
      if (page.ActiveSelf() && std::abs(page.WorldRect().Center().x) < 0.6f) return page.Name();
    }
    return "none";
  }

  const Node view = Area(canvas, {600, 200});
  const Node content = view.AddChild("Content").Place(anchor::kLeft, {}, {0, 200});
  std::string heard;
};

class Pager : public Row {
 protected:
  // The base's `view` and `content` exist before these members are set, and the declaration order
  // fills the row before the pager joins it.
  ScrollRect& scroll = MakeRow(5);
  SnappedScroll& pager = view.Add<SnappedScroll>();
};

// Speed decides, not distance: 150 in 6 frames is 25 a frame and turns the page, while 150 in 20
// frames is 7.5 a frame and falls back, although the next page is then only 50 away. A slow 340
// moves far enough to advance one page.
TEST_F(Pager, ASwipeTurnsAPageOnlyWhenItIsQuick) {
  Step(5);
  EXPECT_EQ(Middle(), "0");
  Swipe(-150, 6);
  EXPECT_EQ(Middle(), "1");
  Swipe(-150, 20);
  EXPECT_EQ(Middle(), "1");
  Swipe(-340, 30);
  EXPECT_EQ(Middle(), "2");
  pager.SnapInstant(4);
  Swipe(-150, 6);
  EXPECT_EQ(Middle(), "4");
  EXPECT_FALSE(pager.NextScreen());
}

TEST_F(Pager, KeepsAnEarlyRequestAndItsPageThroughChanges) {
  pager.itemsVisibleAtOnce = 3;
  // Both requests come before the first frame, and the later one wins: the events tell of 3 alone.
  // `InitDone` is subscribed after the start and still calls its handler.
  pager.Snap(1);
  pager.Snap(3);
  Record(pager.OnSnap, "+");
  Record(pager.OnUnsnap, "-");
  StepSeconds(1);
  pager.InitDone.Subscribe(this, [this] { heard += "!"; });
  EXPECT_EQ(heard, "+3!");

  // The new page "5" goes in front, so page "3" stays centred but moves from index 3 to 4, which
  // is told as "-3+4".
  AddPage().SetAsFirstSibling();
  Step();
  EXPECT_EQ(Middle(), "3");
  EXPECT_EQ(heard, "+3!-3+4");

  pager.Snap(AddPage());
  StepSeconds(1);
  EXPECT_EQ(Middle(), "6");

  // The row changes while the snap to index 1 is under way. With "5" in front, index 1 is page
  // "0", and the page added at the end must not divert it.
  pager.Snap(1);
  AddPage();
  StepSeconds(1);
  EXPECT_EQ(Middle(), "0");
}

TEST_F(Pager, ContentThatFitsRestsOnItsMiddlePage) {
  pager.forceScrollable = false;
  pager.itemsVisibleAtOnce = 6;
  Step(5);
  EXPECT_TRUE(pager.ScrollLocked());
  EXPECT_EQ(pager.CurrentPage(), 2);
  EXPECT_EQ(Middle(), "2");
}

// A lock belongs to the component that took it: unlocking with another one changes nothing, and
// requests and swipes are ignored meanwhile. Destroying the holder gives the scroll back.
TEST_F(Pager, ALockEndsWithItsHolder) {
  Step(5);
  const auto holder = Spawn<Component>();
  pager.Lock(holder);
  pager.Unlock(pager);
  pager.Snap(2);
  Swipe(-150, 6);
  EXPECT_EQ(Middle(), "0");
  holder->GetNode().DestroyNow();
  Step();
  EXPECT_TRUE(scroll.Enabled());
  Swipe(-150, 6);
  EXPECT_EQ(Middle(), "1");
}

TEST_F(Pager, CompanionsFollowTheCentredPage) {
  pager.itemsVisibleAtOnce = 3;
  pager.EnableDebug();
  view.Add<SnapOnElementClick>();
  view.Add<ScaleSnappedElement>().unsnappedScale = {0.5f, 0.5f};
  view.Add<BringToFrontOnSnap>();
  auto& animator = content.Child(1).Add<Animator>(AnimatorController().Bool("Centered"));
  content.Child(1).Add<AnimationOnCenter>().animationBool = "Centered";
  Step(5);
  Tap(content.Child(1));
  StepSeconds(1);
  Shot("snapped_scroll");
  EXPECT_EQ(Middle(), "1");
  EXPECT_TRUE(animator.GetBool("Centered"));
  EXPECT_EQ(content.Child(0).LocalScale().x, 0.5f);
  EXPECT_EQ(content.Child(1).LocalScale().x, 1);
  // The centred page's click area stops taking touches, so they reach the page itself.
  EXPECT_FALSE(content.Find("1/SnapOnClick").Get<Graphic>()->raycastTarget);
  // Brought to the front, page "1" shows as a second node directly under the view, in the same
  // place and without the click area. It goes once another page is centred.
  EXPECT_EQ(view.Find("1").WorldRect(), content.Child(1).WorldRect());
  EXPECT_FALSE(view.Find("1/SnapOnClick"));

  Tap(content.Child(0));
  StepSeconds(1);
  EXPECT_EQ(Middle(), "0");
  EXPECT_FALSE(animator.GetBool("Centered"));
  EXPECT_FALSE(view.Find("1"));
}

// The same pager on its side: pages 200 tall in a view of 600, the first at the top.
TEST_F(TouchTest, AVerticalPagerFollowsTheFingerAndSnapsByRequest) {
  const Node view = Area(canvas, {200, 600});
  const Node content = view.AddChild("Content").Place(anchor::kTop, {}, {200, 0});
  auto& scroll = view.Add<ScrollRect>();
  scroll.horizontal = false;
  scroll.content = content;
  content.Add<VerticalLayoutGroup>(LinearLayout{.controlHeight = true});
  content.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  for (int i = 0; i < 5; ++i) {
    const Node page = content.AddChild(ToText(i));
    page.Add<Image>(Color::Hex(0x802020 + 0x2800u * static_cast<unsigned>(i)));
    page.Add<LayoutElement>().SetFixedSize({100, 200});
  }
  auto& pager = view.Add<SnappedScroll>();
  pager.direction = SnappedScroll::ScrollDirection::Vertical;
  const auto middle = [&] {
    for (const Node& page : content.Children()) {
      if (std::abs(page.WorldRect().Center().y) < 0.6f) return page.Name();
    }
    return std::string("none");
  };
  const auto swipe = [&](float distance) {
    Press({});
    Slide({0, distance}, 6);
    Release();
    StepSeconds(1.5);
  };
  // The content goes the finger's way; pages count from the bottom, along the axis.
  Step(5);
  EXPECT_EQ(middle(), "0");
  swipe(-150);
  EXPECT_EQ(middle(), "0");
  swipe(150);
  EXPECT_EQ(middle(), "1");
  swipe(150);
  EXPECT_EQ(middle(), "2");
  swipe(-150);
  EXPECT_EQ(middle(), "1");
  // Indices run from the bottom while names run from the top, so of five pages index 0 is the one
  // named "4".
  pager.Snap(0);
  StepSeconds(1);
  EXPECT_EQ(middle(), "4");
  EXPECT_EQ(pager.CurrentPage(), 0);
}

TEST_F(Row, AFlingCarriesWholeElements) {
  auto& row = MakeRow<SnappedScrollRect>(20);
  row.Init(300, 0, 10);
  Step();
  // Position, speed and expected element, with elements 300 wide. At -450 the row is one and a
  // half elements in: a speed of -800 carries it to 2 and -2000 on to 4. The last two cases stop
  // at the ends, 9 and 0.
  const std::tuple<float, float, int> cases[] = {
      {-450, -2000, 4}, {-450, -800, 2}, {-400, 500, 1}, {-2700, -2000, 9}, {-100, 2000, 0}};
  for (const auto& [x, speed, selected] : cases) {
    content.SetAnchoredPosition({x, 0});
    row.velocity = {speed, 0};
    PointerEvent release;
    row.OnEndDrag(release);
    StepSeconds(0.5);
    EXPECT_EQ(row.SelectedElement(), selected) << x << " at " << speed;
  }
}

// Released past its end with a fling back, the row snaps to an element and stays there.
class SnapPastTheEnd : public Row, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Lengths, SnapPastTheEnd, ::testing::Values(6, 20));

TEST_P(SnapPastTheEnd, RestsWhereItSnaps) {
  const int count = GetParam();
  auto& row = MakeRow<SnappedScrollRect>(count);
  row.Init(200, 0, count);
  Step(2);
  // The furthest regular position: -600 for 6 pages, -3400 for 20. The release comes 100 beyond it
  // with speed back towards the row.
  const float end = 600.f - 200.f * static_cast<float>(count);
  content.SetAnchoredPosition({end - 100, 0});
  row.velocity = {1600, 0};
  PointerEvent release;
  row.OnEndDrag(release);
  StepSeconds(0.5);
  const float snapped = content.AnchoredPosition().x;
  EXPECT_EQ(std::fmod(snapped, 200.f), 0) << snapped;
  // A second, longer wait shows that neither leftover speed nor a pull back from the end moves the
  // row after its snap.
  StepSeconds(3);
  EXPECT_EQ(content.AnchoredPosition().x, snapped);
}

TEST_F(Row, AnAutoScrollWaitsToBeShownAndAnInterruptedSnapStillEnds) {
  auto& row = MakeRow<SnappedScrollRect>(5);
  row.centerElements = true;
  row.horiz = content.Get<HorizontalLayoutGroup>();
  row.Init(200, 0, 5);
  Record(row.onSnapCompleted, "+");
  view.SetActive(false);
  row.DOAutoScrollTo(3, 0.3f, 0, {this, [this] { heard += "!"; }});
  StepSeconds(1);
  view.SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(heard, "+3!");
  EXPECT_EQ(Middle(), "3");

  // A drag of 80 is less than half a page, so the row heads back to 3; the tap lands during that
  // return and must not leave it between pages.
  Press({});
  Slide({80, 0}, 40);
  Release();
  Tap(Vector2{});
  StepSeconds(1);
  EXPECT_EQ(Middle(), "3");
}

TEST_F(Row, ACarouselCentresByRequestTapAndFlick) {
  MakeRow(5);
  auto& carousel = view.Add<AutoCenterSnapScroll>();
  carousel.autoCenterOnEnable = content.Child(0);
  Record(carousel.ElementCentered, "+");
  Record(carousel.ElementUncentered, "-");
  // Asked for before the first frame, page 4 gives way to `autoCenterOnEnable`: the record begins
  // with "+0" and has no 4.
  carousel.CenterOn(4);
  StepSeconds(0.5);
  Tap(content.Child(1));
  StepSeconds(0.5);
  EXPECT_EQ(heard, "+0-0+1");
  Swipe(-60, 4);
  EXPECT_EQ(Middle(), "2");
  // The same 60 as the flick before, but held for 30 frames: without speed it falls short of half
  // a page and returns.
  Swipe(-60, 4, 30);
  EXPECT_EQ(Middle(), "2");

  content.Child(1).SetActive(false);
  // With page 1 hidden, 0, 2, 3 and 4 count: child 3 is third of four, at 2 of 3 steps. A request
  // for the hidden page is ignored.
  EXPECT_FLOAT_EQ(carousel.GetNormalizedScrollPosition(3), 2.f / 3);
  carousel.CenterOn(3, true);
  carousel.CenterOn(1, true);
  EXPECT_EQ(Middle(), "3");
}

TEST_F(Row, ShortcutsDotsAndLerpsMirrorACarousel) {
  MakeRow(3);
  auto& carousel = view.Add<SnapScroll>();
  const Node bar = Box("Bar", {0, 300}, {700, 80});
  {
    const BuildScope wiring;
    bar.Add<HorizontalLayoutGroup>(LinearLayout{.controlWidth = true});
    auto& shortcuts = bar.Add<SnapShortcut>();
    shortcuts.reference = carousel;
    shortcuts.referenceElements = content.Children();
    for (int i = 0; i < 3; ++i) shortcuts.localElements.Add(bar.AddChild("Shortcut"));
    for (const Node& each : shortcuts.localElements) each.Add<LayoutElement>().SetFlexibleWidth(1);
    // Added after the shortcuts, so `bar.Child(2)` is still the third of them, and kept out of the
    // layout so that it takes no share of the bar.
    shortcuts.handle = bar.AddChild("Handle");
    shortcuts.handle.Add<LayoutElement>().SetIgnoreLayout(true);
    content.Child(2).Add<ScrollPositionScaleLerp>().endScale = {2, 2};
    auto& lerp = content.Child(2).Add<SnapScrollCenteringLerp>();
    lerp.snapScroll = carousel;
    lerp.FillListeners();
  }
  auto& dots = canvas.Add<SnapScrollDots>();
  dots.snapScroll = carousel;
  dots.dots = {canvas.AddChild("A"), canvas.AddChild("B"), canvas.AddChild("C")};
  dots.rightArrow = canvas.AddChild("Right");
  carousel.ElementCentered.Subscribe(dots, &SnapScrollDots::OnElementCentered);
  Step(5);
  bar.Get<SnapShortcut>()->ShortcutSelected(2);
  StepSeconds(1);
  // An even split of the 700 wide bar would give about 233 each; the chosen shortcut's handle is
  // expected at 300.
  EXPECT_NEAR(bar.Find("Handle").Size().x, 300, 0.01);
  EXPECT_NEAR(bar.Find("Handle").WorldRect().x, bar.Child(2).WorldRect().x, 0.01);
  EXPECT_EQ(content.Child(2).LocalScale().x, 2);
  EXPECT_FALSE(dots.rightArrow.ActiveSelf());
  dots.ScrollLeft();
  StepSeconds(1);
  EXPECT_TRUE(dots.dots[1].ActiveSelf());
  EXPECT_EQ(content.Child(2).LocalScale().x, 1);
}

}  // namespace
}  // namespace tresk::ui
