/*
 * Changes tabs in two steps when there is a main animator: `SelectTab` stores the index and starts
 * the hiding clip, and the clip's closing event swaps marker and content and shows the area again.
 * Otherwise, and for instant changes, both are swapped at once. Either way ends in the virtual
 * `SetContents`, which also saves the tab and raises the events.
 */
#include "ui/tabs/tabs_controller.h"

#include "foundation/preferences/persistent_property.h"
#include "platform/base/scope_guard.h"
#include "ui/animation/animator_extensions.h"

namespace tresk::ui {
namespace {

// Controllers with the same key share one remembered tab: "shop" is kept under
// "TabController_shop".
BetterPersistentInt RememberedTab(const TabsController& tabs) {
  return BetterPersistentInt("TabController_" + tabs.lastTabPersistentKey, tabs.defaultTab);
}

}  // namespace

Optional<int> TabsController::LastTab() const {
  return Remembers() ? Optional(RememberedTab(*this).Value()) : std::nullopt;
}

void TabsController::SelectTab(int tabIndex) {
  // The qualified call skips the overrides: `TabsControllerLandscape` has already updated its own
  // markers before it gets here.
  if (!mainAnimator) return TabsController::SelectTabInstant(tabIndex);
  tabIndex = Clamp(tabIndex, tabsOn.Count());
  // While a change is under way, even the current tab is accepted, so that the last request wins:
  // on tab 0, picking 2 and then 0 before the clip ends stays on 0.
  if (tabIndex == currentTab_ && !selecting_) return;
  selectedTabIndex_ = tabIndex;
  selecting_ = true;
  mainAnimator->SetBool("Visible", false);
}

void TabsController::SelectTabInstant(int tabIndex) {
  tabIndex = Clamp(tabIndex, tabsOn.Count());
  // A subclass whose `SetContents` does not call this one leaves `currentTab_` at -1, so its
  // repeated selections all pass.
  if (tabIndex == currentTab_) return;
  ShowOnly(tabsOn, tabIndex);
  SetContents(tabIndex);
}

void TabsController::SetContents(int tabIndex) {
  tabIndex = Clamp(tabIndex, tabsContents.Count());
  if (Remembers()) RememberedTab(*this).SetValue(tabIndex);
  ShowOnly(tabsContents, tabIndex);
  OnSetContents.Raise(tabIndex);
  OnTabChanged.Raise(tabIndex);
  currentTab_ = tabIndex;
}

void TabsController::OnDeselectTabAnimationEnd() {
  // The same clip plays for `Hide`, which must stay hidden.
  if (!selecting_) return;
  // Runs after the swap, and also if a listener throws, so the area cannot stay hidden with
  // `selecting_` set.
  const ScopeGuard show([this] {
    mainAnimator->SetBool("Visible", true);
    selecting_ = false;
  });
  ShowOnly(tabsOn, selectedTabIndex_);
  SetContents(selectedTabIndex_);
}

Promise<> TabsController::Hide() {
  if (!mainAnimator) return Promise<>::Fulfilled();
  mainAnimator->SetBool("Visible", false);
  return AnimatorExtensions::WaitAnimation(mainAnimator, *this);
}

void TabsController::OnEnable() {
  // A change that was cut short has lost the clip event that would show the tab area again.
  OnDeselectTabAnimationEnd();
  // Forgetting the current tab makes the selection below go through even for the same tab, so that
  // listeners hear of it at each enabling. The default tab takes precedence over the remembered
  // one.
  currentTab_ = -1;
  if (defaultTabOnEnable) return SelectTabInstant(defaultTab);
  if (const Optional<int> lastTab = LastTab()) SelectTabInstant(*lastTab);
}

void TabsController::ShowOnly(const List<Node>& objects, int index) {
  for (int i = 0; i < objects.Count(); ++i) objects[i].SetActive(i == index);
}

void TabsControllerLandscape::SelectTab(int tabIndex) {
  ShowOnly(tabsOnLandscape, tabIndex);
  TabsController::SelectTab(tabIndex);
}

void TabsControllerLandscape::SelectTabInstant(int tabIndex) {
  ShowOnly(tabsOnLandscape, tabIndex);
  TabsController::SelectTabInstant(tabIndex);
}

}  // namespace tresk::ui
