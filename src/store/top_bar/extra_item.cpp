/*
 * Shows and hides a piece of the top bar for two causes: the navigator's transitions and the
 * currency gains. A transition hides the item as it starts and shows it once an anchor panel is
 * reached, while a gain brings it in where it is hidden and a routine takes it out afterwards.
 * Both share `enabledByCurrencyAnimation_`, which tells whether the item is there for a gain and
 * may therefore leave by itself.
 */
#include "store/top_bar/extra_item.h"

#include "foundation/async/promise_timer.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/engine/canvas/canvas.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/top_bar/user_currency_panel.h"

namespace tresk::store {
namespace {

using data::CurrencyType;

bool IsBalance(CurrencyType type) {
  return type == CurrencyType::Coins || type == CurrencyType::Tokens;
}

}  // namespace

void ExtraItem::Awake() {
  const auto navigator = ServiceLocator::Navigator();
  navigator->OnStartTransition.Subscribe(this, &ExtraItem::OnStartTransition);
  navigator->OnTransition.Subscribe(this, &ExtraItem::OnTransition);
  ServiceLocator::CurrencyGainedAnimationsController()->AnimationFinishedEvent.Subscribe(
      this, [this] { OnCurrencyAnimationEnd(); });
  SetEnabledByCurrencyAnimation(false);
}

// Registration reads `extraItemId`, which `BuildBalances` sets only after it has added the
// component.
void ExtraItem::Start() { ServiceLocator::ExtraItemProxy()->Register(*this); }

void ExtraItem::SetCurrentlyVisible(bool visible) {
  currentlyVisible_ = visible;
  // It leaves with the item, so it changes only as the item comes in.
  if (visible && backing) backing.SetActive(enabledByCurrencyAnimation_ && overPopup_);
  if (animator) {
    animator->SetBool("Visible", visible);
  } else if (content) {
    content.SetActive(visible);
  }
}

void ExtraItem::RemovePanel(const std::string& panelID) {
  dualPanels.RemoveAll([&](const ExtraItemAnchor& anchor) { return anchor.panelID == panelID; });
}

Optional<ExtraItemAnchor> ExtraItem::AnchorOf(const std::string& panelID) const {
  return dualPanels.Find([&](const ExtraItemAnchor& anchor) { return anchor.panelID == panelID; });
}

// Until the first-time flow is completed nothing can be used; after that, no anchor at all counts
// as allowed.
bool ExtraItem::CanInteractWithPanel(const Optional<ExtraItemAnchor>& anchor) {
  if (!navigation::FirstTimeFlowCompleted()) return false;
  if (!anchor || anchor->interactable) return true;
  return anchor->additionalCondition && anchor->additionalCondition->Evaluate();
}

// Every transition counts: a popup over an anchor panel may lead on to a full screen.
void ExtraItem::OnStartTransition(std::string, std::string to) {
  const auto target = ServiceLocator::Navigator()->GetPanelDescriptor(to);
  // A panel without a descriptor counts as full screen, so the item leaves for it unless it is an
  // anchor.
  const bool isFullScreen = !target || target->Stackability == navigation::Stackability::NONE;
  if (!isFullScreen && stayIfNotHidden) return;
  const bool isAnchor = AnchorOf(to).HasValue();
  if (!isAnchor || forceReset) SetCurrentlyVisible(false);
  // For an anchor panel `OnTransition` makes this call on arrival.
  if (!isAnchor) OnNavigate();
}

void ExtraItem::OnTransition(std::string, std::string to) {
  const auto anchor = AnchorOf(to);
  if (!anchor) return;
  ShowPluses(true);
  for (const auto& button : navButtons) button->SetInteractable(CanInteractWithPanel(anchor));
  // Cleared before the item is shown, so that its backing stays off here and a waiting
  // `LeaveAfterGains` ends without hiding it.
  SetEnabledByCurrencyAnimation(false);
  SetCurrentlyVisible(true);
  OnNavigate();
}

bool ExtraItem::ComesInFor(CurrencyType type) const { return IsBalance(type); }

Promise<> ExtraItem::OnCurrencyAnimationStart(CurrencyType type) {
  const auto timer = ServiceLocator::PromiseTimer();
  const auto navigator = ServiceLocator::Navigator();
  // Stopped ahead of the early return below: a second gain within the exit delay finds the item
  // still visible and needs no entrance, but the old routine would take it away in mid-flight.
  leaving_.Stop();
  const auto gains = popupCurrenciesEnabledPanel.Find(
      [&](const ExtraItemAnchor& anchor) { return anchor.panelID == navigator->CurrentPanel; });
  if (currentlyVisible_ || !ComesInFor(type) || !gains) return timer->WaitFor(0);
  // Over a match's table the balances only count: the store would take the player from the hand.
  if (!gains->interactable || plusesHidden_) {
    ShowPluses(gains->interactable);
    for (const auto& button : navButtons) button->SetInteractable(CanInteractWithPanel(gains));
  }
  // Over a popup, the screen below is dimmed, its title too: the item brings its own bar.
  const auto shown = navigator->GetPanelDescriptor(navigator->CurrentPanel);
  overPopup_ = shown && shown->Stackability != navigation::Stackability::NONE;
  // This and `overPopup_` come before the item is shown: `SetCurrentlyVisible` reads both for the
  // backing, and a currency panel reads `fillOnEnable` as it is enabled.
  SetEnabledByCurrencyAnimation(true);
  SetCurrentlyVisible(true);
  return timer->WaitFor(enterTransitionDuration);
}

void ExtraItem::OnCurrencyAnimationEnd() {
  // A gain also ends when the game shuts down in the middle of it.
  if (!enabledByCurrencyAnimation_ || !GetNode().ActiveInHierarchy()) return;
  leaving_.Stop();
  leaving_ = StartRoutine(LeaveAfterGains());
}

Routine ExtraItem::LeaveAfterGains() {
  co_await Delay(exitTransitionDelay);
  while (IsBusy()) co_await NextFrame();
  // During the waits the player may have reached an anchor panel, where the item now belongs and
  // must stay.
  if (!enabledByCurrencyAnimation_) co_return;
  SetCurrentlyVisible(false);
  SetEnabledByCurrencyAnimation(false);
}

// On its anchor panels the item is dimmed by popups; for a gain it comes in over them.
void ExtraItem::SetEnabledByCurrencyAnimation(bool enabled) {
  enabledByCurrencyAnimation_ = enabled;
  if (const auto canvas = GetNode().Get<Canvas>()) {
    canvas->sorting = {enabled ? "Over All" : "BasePanel", kSortingOrder};
  }
  // Off for a gain, so that a label can hold its earlier number until the gain counts it up.
  for (const auto& panel : currencyPanels) panel->fillOnEnable = !enabled;
}

void ExtraItem::ShowPluses(bool shown) {
  if (plusesHidden_ == !shown) return;
  plusesHidden_ = !shown;
  for (const auto& panel : currencyPanels) {
    // `held` also covers a panel enabled later, whose `OnEnable` would otherwise switch its button
    // on, and makes `OnClick` ignore taps.
    panel->held = !shown;
    if (panel->buttonEnabled) panel->SetButton(shown);
  }
}

List<Rect> ExtraItemProxy::UnderTheBar() const {
  List<Rect> shown;
  for (const auto& [id, item] : registeredItems_) {
    // A row is inactive while its item is hidden, so only rows on show take up room.
    if (item && item->underBar && item->underBar.ActiveInHierarchy()) {
      shown.Add(item->underBar.WorldRect());
    }
  }
  return shown;
}

Handle<ExtraItem> ExtraItemProxy::GetExtraItem(CurrencyType type) const {
  // Coins and tokens share one item, XP has its own, and a gain of another kind gets null.
  if (IsBalance(type)) return registeredItems_.GetOr(EXTRA_ITEM_CURRENCIES);
  return type == CurrencyType::XP ? registeredItems_.GetOr(EXTRA_ITEM_USER_INFO) : nullptr;
}

}  // namespace tresk::store
