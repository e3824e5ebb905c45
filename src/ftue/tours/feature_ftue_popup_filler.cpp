/*
 * Runs the part of a tour popup that no feature changes: it switches the popup's nodes as it is
 * enabled and disabled, listens for changed steps in between, and opens or closes a step view with
 * its background. The derived filler picks the view; a changed context makes it fill again, which
 * leads to the next step or to ClosePopup.
 */
#include "ftue/tours/feature_ftue_popup_filler.h"

#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "navigation/panels/panel.h"
#include "platform/engine/animation/animator.h"

namespace tresk::ftue {
namespace {

void SetAllActive(const List<Node>& nodes, bool active) {
  for (const Node& node : nodes) {
    if (node) node.SetActive(active);
  }
}

}  // namespace

void LogFeatureTourError(const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); }

void FeatureFtuePopup::OnEnable() {
  SetAllActive(toActivateOnEnter, true);
  SetAllActive(toDeactivateOnEnter, false);
  if (const auto steps = ServiceLocator::FTUEController()) {
    steps->OnContextUpdated.Subscribe(this, &FeatureFtuePopup::OnFTUEContextUpdated);
  }
}

void FeatureFtuePopup::OnDisable() {
  SetAllActive(toDeactivateOnExit, false);
  SetAllActive(toActivateOnExit, true);
  if (const auto steps = ServiceLocator::FTUEController())
    steps->OnContextUpdated.Unsubscribe(this);
}

Task<> FeatureFtuePopup::ClosePopup() {
  const auto navigator = ServiceLocator::Navigator();
  // Going back waits until a navigation under way has ended; a navigator that is gone ends the
  // wait too, and is tested again below.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [navigator] { return !navigator || !navigator->IsNavigating(); });
  // The popup's object outlives its showing and still hears the steps change: a tour that ends
  // while it is closed, or under another screen, closes nothing, where it left that screen.
  const auto panel = GetNode().Get<navigation::AbstractPanel>();
  if (navigator) co_await navigator->BackFrom(panel ? panel->ID() : GetNode().Name());
}

void FeatureFtuePopup::OpenView(FeatureFtueElementView& view) {
  view.Open();
  // The trigger fires only while the background object is inactive, so a step that follows with
  // the background already up does not replay it.
  if (view.backgroundOnOpenOnEnter && background && backgroundGo && !backgroundGo.ActiveSelf()) {
    background->SetTrigger("open");
  }
  if (ftueButton) ftueButton.SetActive(view.buttonEnabled);
}

void FeatureFtuePopup::CloseView(FeatureFtueElementView& view) {
  view.Close();
  // Only an active background is told to close, so a step shown without one triggers nothing.
  if (view.backgroundCloseOnExit && background && backgroundGo && backgroundGo.ActiveSelf()) {
    background->SetTrigger("close");
  }
}

}  // namespace tresk::ftue
