/*
 * Turns a scroll rect into pages that come to rest in the middle of the view. Late updates check
 * page sizes and then work out, for each page, the container position at which it is centred.
 * Requests by index, by object or from the end of a drag meet in `StartSnapping`, which reports
 * the page being left and either arrives at once or sets a target that `Glide` approaches frame by
 * frame. Arrival remembers the page object, so that it can be found again when the pages change. A
 * lock turns away new requests and drags, while a glide under way runs on.
 */
#include "ui/snap/snapped_scroll.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/base/type_name.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/scroll/scrollbar.h"
#include "ui/snap/snapped_scroll_debug.h"

namespace tresk::ui {
namespace {

void Trace(const auto&... message) { ServiceLocator::Log()->Debug(message...); }

std::string NameOf(const Node& item) { return item ? item.Name() : std::string(); }
std::string NameOf(const Handle<RefCounted>& owner) {
  // `typeid` on a dereferenced null pointer throws, so an empty owner is caught first.
  const RefCounted* object = owner.Get();
  return object ? ShortTypeName(typeid(*object)) : std::string();
}

}  // namespace

std::string SnappedScroll::SnapParams::ToString() const {
  return Format("[SnapParams page {0}, item {1}, instant {2}]", page, NameOf(item), instant);
}

ScrollRect& SnappedScroll::Scroll() const {
  if (!scroll_) scroll_ = GetNode().Get<ScrollRect>();
  return *scroll_;
}

Handle<LinearLayoutGroup> SnappedScroll::ContentLayout() const {
  return ListContainer().Get<LinearLayoutGroup>();
}

float SnappedScroll::ListContainerLayoutSpacing() const {
  const auto layout = ContentLayout();
  return layout ? layout->Spacing() : 0;
}

Insets SnappedScroll::ListContainerLayoutPadding() const {
  const auto layout = ContentLayout();
  return layout ? layout->Padding() : Insets{};
}

// Pages are numbered by position along the axis, lowest coordinate first, and not by sibling
// order. An index is therefore good only until children move, appear or vanish.
List<Node> SnappedScroll::ActiveChildren() const {
  return ListContainer()
      .Children()
      .Where(
          [this](const Node& child) { return child.ActiveSelf() && !ignoredItems.Contains(child); })
      .OrderBy([this](const Node& child) { return child.LocalPosition().XY()[Axis()]; });
}

bool SnappedScroll::ScrollLocked(float contentSize) const {
  return initialized_ && !forceScrollable && contentSize <= ViewSize();
}

// A chosen page counts even while the view is still on its way there. Without one the nearest
// resting position decides. Content that fits the view has the same position for all pages, so the
// middle one is taken: (4 - 1) / 2 = 1 for four.
int SnappedScroll::CurrentPage() const {
  if (currentPage_) return *currentPage_;
  if (pageAnchorPositions_.IsEmpty()) return 0;
  if (ScrollLocked()) return (pageAnchorPositions_.Count() - 1) / 2;
  const Vector2 position = ListContainer().AnchoredPosition();
  return pageAnchorPositions_.IndexOf(
      pageAnchorPositions_.MinBy([&](Vector2 rest) { return Distance(rest, position); }));
}

void SnappedScroll::Start() {
  Scroll().scrollSensitivity = 0;  // the wheel would leave it between two pages
  // Has to be set before `RefreshItems`, since sizing and placing return at once without it.
  initialized_ = true;
  RefreshItems();
  OnInitDone();
  // A request from before the start runs after `InitDone`, so listeners that subscribe there hear
  // its events.
  if (const auto kept = std::exchange(snapOnInitialize_, {})) StartSnapping(*kept);
  if (GetNode().ActiveInHierarchy()) StartRoutine(LateRefresh());
}

void SnappedScroll::OnInitDone() {
  InitDone.Raise();
  initWasDone = true;
}

Routine SnappedScroll::LateRefresh() {
  co_await DelayFrames(3);
  RefreshItems();
}

void SnappedScroll::RefreshItems() {
  // Makes the comparison in `PlacePages` fail, so the positions are worked out again even if count
  // and sizes are unchanged.
  placedView_.Reset();
  SizePages();
  PlacePages();
}

void SnappedScroll::LateUpdate() {
  // `frozen_` tells that a lock switched the scroll rect off. If the lock ends without `Unlock`,
  // it is switched on again here.
  if (frozen_ && !Locked()) ReleaseLock();
  // Sizes come before positions and positions before the glide, because each step reads what the
  // one before it has set.
  SizePages();
  PlacePages();
  if (lerpTarget_) Glide();
  if (drag_) ++drag_->frames;
  ShowDebug();
}

void SnappedScroll::OnDisable() {
  if (frozen_) ReleaseLock();
  // Without a drag, an end that still comes in is ignored.
  drag_.Reset();
  debugOverlay_.Destroy();
}

void SnappedScroll::SizePages() {
  if (!initialized_) return;
  Layout::Flush();
  const List<Node> pages = ActiveChildren();
  const float spacing = ListContainerLayoutSpacing();
  // With a view of 1000, two items at once and a spacing of 20, a page gets 1000 / 2 - 20 = 480.
  const float pageSize = ViewSize() / itemsVisibleAtOnce - spacing;
  const float share = ListContainer().Size()[Axis()] / static_cast<float>(pages.Count());
  // An empty list leaves here before `share` is used, and so the first and last sizes exist when
  // `PadContent` asks for them.
  if (pages.IsEmpty() || (share == pageSize && itemsSizes_.Count() == pages.Count())) return;

  itemsSizes_ = pages.Select([&](const Node& page) {
    // Pages that size themselves are only measured.
    if (!autoLayoutItems) return page.Size()[Axis()];
    auto& element = page.GetOrAdd<LayoutElement>();
    const LayoutSizes sizes{pageSize, pageSize, element.GetLayoutSizes(Axis()).flexible};
    Axis() == 0 ? element.SetWidth(sizes) : element.SetHeight(sizes);
    return pageSize;
  });
  PadContent(itemsSizes_.Sum() + spacing * static_cast<float>(pages.Count() - 1));
  // Applies the new sizes now, since `PlacePages` reads the container right after.
  Layout::Flush();
}

// `total` leaves the padding out, so the margins don't affect the choice between the two cases. In
// a view of 1000, content of 600 that fits gets 200 at both ends; longer content with end pages of
// 480 gets 260, enough to centre the first and last page.
void SnappedScroll::PadContent(float total) {
  const auto layout = ContentLayout();
  if (!layout) return;
  const auto margin = [&](float endPage) {
    return static_cast<float>(Round((ViewSize() - (ScrollLocked(total) ? total : endPage)) / 2));
  };
  Insets padding = layout->Padding();
  (Axis() == 0 ? padding.left : padding.top) = margin(itemsSizes_.First());
  (Axis() == 0 ? padding.right : padding.bottom) = margin(itemsSizes_.Last());
  layout->SetPadding(padding);
}

void SnappedScroll::PlacePages() {
  if (!initialized_) return;
  const List<Node> pages = ActiveChildren();
  // Pages exchanged at an equal count and size don't show up in this comparison; that needs
  // `RefreshItems`.
  if (pages.Count() == pageAnchorPositions_.Count() && placedView_ == GetNode().Size() &&
      placedContainer_ == ListContainer().Size()) {
    return;
  }
  pageAnchorPositions_.Clear();
  for (int i = 0; i < pages.Count(); ++i) {
    const float size = itemsSizes_.At(i).ValueOr(pages[i].Size()[Axis()]);
    pageAnchorPositions_.Add(RestingPosition(pages[i], size));
  }
  SetScrollbarSteps(linkScrollbarSteps);
  // Noted before `Recenter`, whose events may lead listeners to `Turn` and so back into this
  // method.
  placedView_ = GetNode().Size();
  placedContainer_ = ListContainer().Size();
  Recenter(pages);
  OnItemsChanged();
}

// Gives the container's anchored position, not the page's, and leaves the other axis as it is.
Vector2 SnappedScroll::RestingPosition(const Node& page, float size) const {
  const int axis = Axis();
  const Node list = ListContainer();
  const float length = list.Size()[axis];
  const float pivot = list.Pivot()[axis];
  Vector2 position = list.AnchoredPosition();
  if (ScrollLocked()) {
    // Centres the content as a whole: a length of 600 in a view of 1000, with pivot and anchor at
    // 0, gives 400 * 0.5 = 200.
    position[axis] =
        length * (pivot - list.AnchorMax()[axis]) + (ViewSize() - length) * (0.5f - pivot);
  } else {
    // The page's middle, counted from the low edge of the container. A page anchored at 0 with its
    // centred pivot at 750 gives 750.
    const float pageCenter = length * page.AnchorMax()[axis] + page.AnchoredPosition()[axis] +
                             size * (0.5f - page.Pivot()[axis]);
    // For that page, a view of 1000 and a container with pivot and anchor at 0, this is 0 - 750 +
    // 500 = -250, which brings 750 to the view's middle at 500.
    position[axis] = length * pivot - pageCenter + ViewSize() * (0.5f - list.AnchorMin()[axis]);
  }
  return position;
}

void SnappedScroll::Recenter(const List<Node>& pages) {
  // A glide goes on to its page; jumping back to the one that it left would undo the request.
  if (lerpTarget_ && currentPage_ && pages.HasIndex(*currentPage_)) {
    lerpTarget_ = pageAnchorPositions_[*currentPage_];
    return;
  }
  // The page that was centred is no longer among the active ones. With `reSnapIfMissing`, the page
  // now at the current index takes its place.
  const bool lost = wasSetLastCentered_ && !pages.Contains(lastCenteredObject_);
  if (pages.HasIndex(CurrentPage()) && ((lost && reSnapIfMissing) || ScrollLocked())) {
    lastCenteredObject_ = pages[CurrentPage()];
  }
  // Asks by object, since pages added before it may have changed its index. This raises the unsnap
  // and snap events again.
  if (pages.Contains(lastCenteredObject_)) Request({.item = lastCenteredObject_, .instant = true});
}

void SnappedScroll::Snap(int page, bool instant) {
  Trace("Snap on index {0} {1}", page, instant);
  if (!Locked()) Request({.page = page, .instant = instant});
}

void SnappedScroll::Snap(Node item, bool instant) {
  const bool valid = ActiveChildren().Contains(item);
  Trace("Snap on object {0} {1} valid {2}", NameOf(item), instant, valid);
  if (valid && !Locked()) Request({.item = item, .instant = instant});
}

// Doesn't wrap around. False means that nothing was started, which `OnEndDrag` uses to fall back
// to the nearest page.
bool SnappedScroll::Turn(int pages, bool instant) {
  if (Locked()) return false;
  PlacePages();
  const int page = CurrentPage() + pages;
  if (!pageAnchorPositions_.HasIndex(page)) return false;
  Snap(page, instant);
  return true;
}

// One request is kept before the start, and a later one replaces it.
void SnappedScroll::Request(SnapParams request) {
  if (initialized_) return StartSnapping(request);
  snapOnInitialize_ = std::move(request);
}

void SnappedScroll::StartSnapping(const SnapParams& request) {
  // Pages that were added in this very frame have no place yet.
  if (ActiveChildren().Count() != pageAnchorPositions_.Count()) RefreshItems();
  const int itemPage = ActiveChildren().IndexOf(request.item);
  Trace("Start Snapping on {0}. IsValidObject {1}, is valid page {2}", request, itemPage >= 0,
        pageAnchorPositions_.HasIndex(request.page));
  // An object found among the pages takes precedence over the index. If neither leads to a
  // position, nothing is raised or moved.
  const int page = itemPage >= 0 ? itemPage : request.page;
  const Optional<Vector2> rest = pageAnchorPositions_.At(page);
  if (!rest) return;
  // Comes before `currentPage_` changes, because it reports the page being left.
  PageChangeStarted();
  currentPage_ = page;
  // Speed left over from a fling would carry the container on from its new course.
  Scroll().StopMovement();
  if (request.instant) return Arrive(*rest);
  lerpTarget_ = rest;
}

void SnappedScroll::Glide() {
  // A stepped scrollbar would pull the position to its steps, so it runs freely until arrival.
  SetScrollbarSteps(false);
  const Vector2 position = ListContainer().AnchoredPosition();
  const float distance = Distance(position, *lerpTarget_);
  Trace("Distance {0}", distance);
  // The test for zero also covers a threshold of 0 and guards the division below.
  if (distance == 0 || distance < distanceThreshold) {
    Trace("reach distance threshold");
    return Arrive(*lerpTarget_);
  }
  // `distance` is what remains, so the share grows as the page nears. With `lerpSpeed` 10 and a
  // frame of 0.02 seconds the step is 20 units: a share of 0.2 at a distance of 100, and 1 at 20,
  // before the curve is applied.
  const float share = lerpCurve.Evaluate(lerpSpeed * 100 * Clock::DeltaTime() / distance);
  ListContainer().SetAnchoredPosition(Lerp(position, *lerpTarget_, share));
  Scroll().StopMovement();
  // An end page may rest a fraction beyond the edge, from where the scroll view pulls it back.
  if (share >= 1) Arrive(*lerpTarget_);
}

void SnappedScroll::Arrive(Vector2 position) {
  ListContainer().SetAnchoredPosition(position);
  // Cleared before `OnSnap`, so that a glide started by a listener isn't wiped out.
  lerpTarget_.Reset();
  SetScrollbarSteps(linkScrollbarSteps);
  const int index = CurrentPage();
  const Optional<Node> page = ActiveChildren().At(index);
  if (!page) return;
  lastCenteredObject_ = *page;
  wasSetLastCentered_ = true;
  Trace("Page change done OnSnap null? {0}", !OnSnap.HasSubscribers());
  OnSnap.Raise(index, *page);
}

void SnappedScroll::PageChangeStarted() {
  if (!pageAnchorPositions_.IsEmpty() && lastCenteredObject_) {
    OnUnsnap.Raise(CurrentPage(), lastCenteredObject_);
  }
}

void SnappedScroll::OnBeginDrag(PointerEvent& event) {
  if (Locked()) return;
  SetScrollbarSteps(false);
  drag_ = Drag{event.position, CurrentPage()};
  PageChangeStarted();
}

// The finger takes over from a glide. The first move begins the drag anew, so swipe distance and
// frames count from there; this also picks up a drag whose beginning was turned away by a lock.
void SnappedScroll::OnDrag(PointerEvent& event) {
  if (Locked()) return;
  lerpTarget_.Reset();
  if (drag_ && drag_->moved) return;
  OnBeginDrag(event);
  // Listeners to `OnUnsnap` have run by now, and disabling this object drops the drag.
  if (drag_) drag_->moved = true;
}

void SnappedScroll::OnEndDrag(PointerEvent& event) {
  // Taken out first, so the drag is over even if a lock turns the rest away.
  const Optional<Drag> drag = std::exchange(drag_, {});
  if (!drag || Locked()) return;
  // From here `CurrentPage` goes by the position at which the finger let go.
  currentPage_.Reset();
  // Forward is towards the pages further along the axis, which come in as the finger goes back.
  const float travel = drag->from[Axis()] - event.position[Axis()];
  // A short, quick drag turns one page although the view is still nearest to the old one. If
  // another page is nearest already, turning again would skip one.
  const bool fastSwipe = useFastSwipe && drag->frames <= fastSwipeTarget &&
                         std::abs(travel) > static_cast<float>(fastSwipeThreshold) &&
                         drag->page == CurrentPage();
  if (fastSwipe && Turn(travel > 0 ? 1 : -1, false)) return;
  Snap(CurrentPage(), false);
}

void SnappedScroll::SetScrollbarSteps(bool stepped) {
  const auto& bar = Axis() == 0 ? Scroll().horizontalScrollbar : Scroll().verticalScrollbar;
  // Zero steps let the scrollbar move smoothly.
  if (bar) bar->numberOfSteps = stepped ? pageAnchorPositions_.Count() : 0;
}

void SnappedScroll::Lock(Handle<RefCounted> owner) {
  Trace("Lock {0}, was {1}", NameOf(owner), NameOf(currentLock_));
  // The first owner keeps the lock; a second one is ignored, and its `Unlock` has no effect.
  if (!owner || Locked()) return;
  currentLock_ = std::move(owner);
  frozen_ = true;
  Scroll().SetEnabled(false);
}

void SnappedScroll::Unlock(Handle<RefCounted> owner) {
  Trace("Unlock {0}, was {1}", NameOf(owner), NameOf(currentLock_));
  if (owner && owner == currentLock_) ReleaseLock();
}

void SnappedScroll::ReleaseLock() {
  currentLock_ = nullptr;
  frozen_ = false;
  if (scroll_) scroll_->SetEnabled(true);
}

void SnappedScroll::ShowDebug() {
  // Runs in each late update, so switching `debugMode` off removes the overlay on the next one.
  if (!debugMode) return debugOverlay_.Destroy();
  if (debugOverlay_) return;
  const Handle<SnappedScroll> scroll = this;
  debugOverlay_ = Instantiate([scroll](Node node) { BuildSnappedScrollDebug(node, scroll); }, {},
                              "SnappedScrollDebug");
}

}  // namespace tresk::ui
