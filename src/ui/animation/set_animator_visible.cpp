/*
 * Hiding clears the bool and, if asked, starts one routine that waits for the animation before
 * switching the object off.
 */
#include "ui/animation/set_animator_visible.h"

#include "ui/animation/animator_extensions.h"

namespace tresk::ui {

void SetAnimatorVisible::Show() {
  if (!animator->GetNode().ActiveInHierarchy()) return;
  // Otherwise a hide still under way would switch the object off after it was shown again.
  hiding_.Stop();
  animator->SetBool("Visible", true);
}

void SetAnimatorVisible::Hide() {
  if (!animator->GetNode().ActiveInHierarchy()) return;
  animator->SetBool("Visible", false);
  if (deactivateOnHide && !hiding_.IsRunning()) hiding_ = StartRoutine(DeactivateWhenHidden());
}

void SetAnimatorVisible::OnEnable() {
  if (showOnEnable) Show();
}

Routine SetAnimatorVisible::DeactivateWhenHidden() {
  co_await AnimatorExtensions::WaitAnimation(animator);
  GetNode().SetActive(false);
  OnAnimatorHidden.Raise();
}

}  // namespace tresk::ui
