/*
 * Switches tabs by marking the selectors at once and queueing the contents, which one routine
 * swaps while the main animator has them hidden. Quick requests therefore all play, in order:
 * asking for 1 and then 2 shows 1 before 2. Without a main animator, or while disabled, the
 * contents change directly.
 */
#include "ui/tabs/animated_tab_controller.h"

#include "platform/base/scope_guard.h"
#include "ui/animation/animator_extensions.h"

namespace tresk::ui {

void AnimatedTabController::TabSelector::Select(bool value, bool animated) const {
  for (const Handle<Animator>& animator : {portraitAnimators, landscapeAnimators}) {
    if (!animator) continue;
    animator->SetBool("Animate", animated);
    animator->SetBool("Selected", value);
  }
}

void AnimatedTabController::SelectTab(int tabIndex) {
  tabIndex = MarkSelected(tabIndex, true);
  if (!mainAnimator || !IsActiveAndEnabled()) return SetContents(tabIndex);
  changes_.Add(tabIndex);
  if (!changing_.IsRunning()) changing_ = StartRoutine(PlayChanges());
}

void AnimatedTabController::SelectTabInstant(int tabIndex) {
  SetContents(MarkSelected(tabIndex, false));
}

// The queue only tells that something was pending; `selected` holds the latest request, so the
// steps between are dropped. A queued change implies a main animator, as `SelectTab` adds none
// without it.
void AnimatedTabController::OnEnable() {
  // Finishes the changes that the last disabling cut short.
  if (!std::exchange(changes_, {}).IsEmpty()) {
    mainAnimator->SetBool("Visible", true);
    SelectTabInstant(selected);
  }
  TabsController::OnEnable();
}

// `selected` keeps the raw index, and the clamped one is returned. With 3 selectors, 5 is stored
// as 5 but marks and returns 0.
int AnimatedTabController::MarkSelected(int tabIndex, bool animated) {
  selected = tabIndex;
  tabIndex = Clamp(tabIndex, selectors.Count());
  for (int i = 0; i < selectors.Count(); ++i) selectors[i].Select(i == tabIndex, animated);
  return tabIndex;
}

Routine AnimatedTabController::PlayChanges() {
  selecting_ = true;
  // Runs also when the coroutine is destroyed halfway, so the flag does not outlive it.
  const ScopeGuard done([this] { selecting_ = false; });
  while (!changes_.IsEmpty()) {
    mainAnimator->SetBool("Visible", false);
    co_await AnimatorExtensions::WaitAnimation(mainAnimator);
    // An index leaves the queue only after the hiding is over. If the routine is stopped before
    // that, `OnEnable` still finds it and makes the area visible again.
    RunGuarded([this] { SetContents(changes_.RemoveFirst()); });
    mainAnimator->SetBool("Visible", true);
    co_await AnimatorExtensions::WaitAnimation(mainAnimator);
  }
}

}  // namespace tresk::ui
