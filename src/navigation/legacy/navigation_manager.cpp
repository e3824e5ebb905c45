/*
 * Runs page changes one at a time over a history whose last entry is the current page.
 * `NavigateTo` and `NavigateBack` queue an operation, and `RunQueue` takes each through
 * `ExecuteNavigation` to `GoForward` or `ExitCurrentPanel`; `ReprocessHistory` then shows or hides
 * the pages beneath where needed. A page whose `HidePrevious` is false counts as a popup. Going
 * forward, `GoForward` raises the three transition events; going back, `ExitCurrentPanel` raises
 * the start and whichever method finishes raises the rest.
 */
#include "navigation/legacy/navigation_manager.h"

#include "foundation/logging/log_manager.h"
#include "platform/base/scope_guard.h"

namespace tresk::navigation::legacy {

const Static<Handle<IPanel>> NavigationManagerFactory::DefaultPanel;

NavigationManager::NavigationManager(const std::string& defaultPanelID,
                                     const Optional<Pages>& panels)
    : log_(LogManager::GetLogger<NavigationManager>()) {
  if (!panels) throw NullReferenceError("Panels can't be null.");
  for (const auto& page : *panels) {
    // Null pages and pages without an ID are skipped, but at least one has to remain.
    if (page && !page->ID().empty()) panelsMap_.Add(page->ID(), page);
  }
  if (panelsMap_.IsEmpty()) throw ArgumentError("No panels found");
  // An unknown default falls back to the first key, so this always names a page of the map.
  onEmptyHistoryID_ =
      panelsMap_.Contains(defaultPanelID) ? defaultPanelID : panelsMap_.Keys().First();

  const auto trace = [this](Event<const TransitionEventArgs&>& event, std::string_view format) {
    // The subscription keeps `format` as a view, so it has to be a string literal or something
    // that lives as long.
    event.Subscribe(this, [this, format](const TransitionEventArgs& transition) {
      log_->Verbose(format, transition.FromID, transition.ToID);
    });
  };
  trace(StartTransition, "[NAV] StartTransition {0}=>{1}");
  trace(MiddleTransition, "[NAV] MiddleTransition {0}=>{1}");
  trace(EndTransition, "[NAV] EndTransition {0}=>{1}");
}

std::string NavigationManager::CurrentPage() const {
  return history_.IsEmpty() ? EmptyPageID : history_.Last()->ID();
}

Promise<> NavigationManager::NavigateTo(std::string pageID,
                                        Ref<INavigationParameters> navigationParameters,
                                        bool ignoreParams) {
  log_->Info("[NAV] NavigateTo: {0}", pageID);
  return Enqueue({false, std::move(pageID), std::move(navigationParameters), ignoreParams});
}

Promise<> NavigationManager::NavigateBack() {
  log_->Info("[NAV] NavigateBack");
  return Enqueue({.isBack = true});
}

// Cuts the history down to the target plus one page to leave, then takes an ordinary step back.
// With full pages A and B and a popup C on B, going back to A pops C and B, exits C, puts B back
// and lets `NavigateBack` exit B and enter A.
Promise<> NavigationManager::NavigateBackTo(std::string panelID) {
  const Ref<IPanel> target = panelsMap_.GetOr(panelID);
  if (!target || !history_.Contains(target)) throw Error("Nav back to invalid panel");
  if (history_.Last() == target) throw Error("Nav back to current panel");

  const Ref<IPanel> top = history_.Last();
  Ref<IPanel> lastSeenHider;
  while (history_.Last() != target) {
    const Ref<IPanel> popped = history_.RemoveLast();
    // Keeps the topmost full page among those popped, as that is the one showing under any popups.
    if (!lastSeenHider && popped->HidePrevious()) lastSeenHider = popped;
  }
  if (lastSeenHider && lastSeenHider != top) co_await top->OnExit();
  history_.Add(lastSeenHider ? lastSeenHider : top);
  co_await NavigateBack();
}

int NavigationManager::AddIPanel(const Ref<IPanel>& panel) {
  // A page with a known ID replaces the earlier one, so the count returned does not grow.
  if (panel && !panel->ID().empty()) panelsMap_.Set(panel->ID(), panel);
  return panelsMap_.Count();
}

void NavigationManager::SetHistory(const List<std::string>& pageIDs) {
  // Unknown IDs are dropped before the lookup, and the order is kept.
  SetHistory(pageIDs.Where([this](const auto& id) { return panelsMap_.Contains(id); })
                 .Select([this](const auto& id) { return panelsMap_.At(id); }));
}

Promise<> NavigationManager::Enqueue(NavigationOperation operation) {
  navigationQueue_.Add(operation);
  // A running operation stays in the queue until it is done, so a count of one means that no
  // `RunQueue` is active.
  if (navigationQueue_.Count() == 1) RunQueue().Forget();
  // Taken from the local copy, as the queue may already have run and removed its own.
  return operation.source.Promise();
}

Promise<> NavigationManager::RunQueue() {
  while (!navigationQueue_.IsEmpty()) {
    const NavigationOperation operation = navigationQueue_.First();
    // Turns a failure into a value, so that one failed operation is logged and the next still
    // runs.
    const auto outcome = co_await Settled(ExecuteNavigation(operation));
    if (!outcome) log_->LogException(outcome.Error());
    log_->Verbose("[NAV] AfterNavigationOperation {0} {1} H=[{2}]", operation.isBack,
                  operation.pageID, HistoryText());
    operation.source.Fulfill();
    // Removed only after the promise is fulfilled: a caller that navigates again at once finds a
    // count of two, starts no second loop, and is served by this one.
    navigationQueue_.RemoveFirst();
  }
}

Promise<> NavigationManager::ExecuteNavigation(NavigationOperation operation) {
  log_->Verbose("[NAV] ExecuteNavigation {0} {1} H=[{3}]", operation.isBack, operation.pageID,
                CurrentPage(), HistoryText());
  if (operation.isBack) {
    // `ExitCurrentPanel` needs a page left to return to. With fewer than two, the step back
    // becomes a step to the default page.
    if (history_.Count() >= 2) co_return co_await ExitCurrentPanel(true, false);
    operation.pageID = onEmptyHistoryID_;
  }
  if (operation.pageID == CurrentPage()) {
    log_->Verbose("[NAV] Same page {0}", operation.pageID);
    // The page is not entered again and its parameters stay, but listeners that wait for a
    // transition to end still hear one.
    for (const auto* event : {&StartTransition, &MiddleTransition, &EndTransition}) {
      event->Raise({operation.pageID, operation.pageID});
    }
  } else if (panelsMap_.Contains(operation.pageID)) {
    co_await GoForward(operation);
  } else {
    operation.source.Reject(KeyNotFoundError("There is no page named " + operation.pageID));
  }
}

Promise<> NavigationManager::GoForward(NavigationOperation operation) {
  const Ref<IPanel> page = panelsMap_.At(operation.pageID);
  // Without parameters the page's old ones are cleared, unless `ignoreParams` asks to keep them.
  if (operation.navigationParameters || !operation.ignoreParams) {
    page->navigationParameters = operation.navigationParameters;
  }
  const TransitionEventArgs transition{CurrentPage(), page->ID()};
  // Only the first page, or a popup over a full page, enters with nothing leaving. A popup over
  // another popup takes its place on the screen.
  const bool exitsFirst =
      !history_.IsEmpty() && (page->HidePrevious() || !history_.Last()->HidePrevious());
  const ScopeGuard trace(
      [&] { log_->Verbose(exitsFirst ? "[NAV] Finally 2" : "[NAV] Finally popup"); });

  StartTransition.Raise(transition);
  if (exitsFirst) {
    log_->Verbose("[NAV] Will exit current");
    co_await ExitCurrentPanel(false, !page->HidePrevious());
    log_->Verbose("[NAV] After Exit previous {0}", CurrentPage());
  }
  MiddleTransition.Raise(transition);
  co_await page->OnEnter();
  log_->Verbose(exitsFirst ? "[NAV] After Enter {0}" : "[NAV] After Enter (is popup) {0}",
                page->ID());
  // Added once the page has entered, so `CurrentPage` names the old page until then, and a page
  // that fails to enter is not recorded.
  history_.Add(page);
  EndTransition.Raise(transition);
}

Promise<> NavigationManager::ExitCurrentPanel(bool isBack, bool isNextPopup) {
  const std::string startingPage = CurrentPage();
  // Going back, the page leaves the history now, so `CurrentPage` below names the destination.
  // Going on, it stays to be returned to.
  const Ref<IPanel> toExit = isBack ? history_.RemoveLast() : history_.Last();
  const bool isCurrentPopup = !toExit->HidePrevious();
  if (isBack) {
    isNextPopup = !history_.Last()->HidePrevious();
    StartTransition.Raise({startingPage, CurrentPage()});
  }
  co_await toExit->OnExit();
  log_->Verbose("[NAV] After Exit of {0}. icp:{1}, ib:{2}, inp:{3}", startingPage, isCurrentPopup,
                isBack, isNextPopup);

  // Going back, the full page under a popup is showing already; going on, it has yet to be hidden.
  const bool popupToFullPage = isCurrentPopup && !isNextPopup;
  // Take full pages A and B and a popup P on A. From P back to A both sides are true, and A is
  // showing already. From P on to B they differ, and A has to be hidden too. From B back to A they
  // differ, and A has to enter again. From A on to B both are false, and nothing is left to do.
  if (isBack != popupToFullPage) co_return co_await ReprocessHistory(toExit, isBack, startingPage);
  if (isBack) {
    MiddleTransition.Raise({startingPage, CurrentPage()});
    EndTransition.Raise({startingPage, CurrentPage()});
  }
  log_->Verbose("[NAV] Done {0} {1}", isCurrentPopup, isBack);
}

// Shows again, or hides, every page from the nearest full one up.
Promise<> NavigationManager::ReprocessHistory(Ref<IPanel> leftPanel, bool isBack,
                                              std::string startingPage) {
  const int nearestFull =
      history_.FindLastIndex([](const auto& page) { return page->HidePrevious(); });
  const Pages pages = history_.Skip(nearestFull).Where([&](const auto& page) {
    // Going on, the page just exited is still in the history and must not exit twice.
    return page->ID() != leftPanel->ID();
  });
  for (const auto& page : pages) log_->Verbose("[NAV] TempStack element: {0}", page->ID());

  for (const auto& page : pages) {
    log_->Verbose("[NAV] Sequence {0}", page->ID());
    if (!isBack) {
      co_await page->OnExit();
      log_->Verbose("[NAV] After OnExit {0}", page->ID());
      continue;
    }
    // Entered from the full page up, so the new top comes last; the events are raised around it
    // alone, once per step back.
    const bool isNewTop = &page == &pages.Last();
    if (isNewTop) MiddleTransition.Raise({startingPage, page->ID()});
    co_await page->OnEnter();
    log_->Verbose("[NAV] After OnEnter {0}", page->ID());
    if (isNewTop) EndTransition.Raise({startingPage, page->ID()});
  }
}

std::string NavigationManager::HistoryText() const {
  return Join(",", GetHistory().Select([](const auto& page) { return page->ID(); }));
}

// `DefaultPanel` has to be set first. It becomes both the only page and the default, and the
// constructor throws if its ID is empty.
Ref<NavigationManager> NavigationManagerFactory::Create() {
  const Ref<IPanel> page = *DefaultPanel;
  if (!page) throw ArgumentNullError(" DefaultPanel");
  return MakeRef<NavigationManager>(page->ID(), NavigationManager::Pages{page});
}

}  // namespace tresk::navigation::legacy
