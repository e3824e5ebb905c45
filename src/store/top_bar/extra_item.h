#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "foundation/values/condition.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"

namespace tresk::store {

class UserCurrencyPanel;

struct ExtraItemAnchor {
  std::string panelID;
  bool interactable = true;
  /// Lets the buttons work although `interactable` is false.
  Handle<ICondition> additionalCondition;
};

/// A piece of the top bar. It shows over its anchor panels and, on the panels that allow it, comes
/// in by itself for as long as a gain flies to it.
class ExtraItem : public Component {
 public:
  /// Where the items sort, among the panels or over them all while a gain brings them in.
  static constexpr int kSortingOrder = 700;

  bool CurrentlyVisible() const { return currentlyVisible_; }
  void SetCurrentlyVisible(bool visible);
  /// Fulfilled when the item is in place for the gain.
  Promise<> OnCurrencyAnimationStart(data::CurrencyType type);
  void AddPanel(ExtraItemAnchor anchor) { dualPanels.Add(std::move(anchor)); }
  void RemovePanel(const std::string& panelID);
  static bool CanInteractWithPanel(const Optional<ExtraItemAnchor>& anchor);

  void Awake() override;
  void Start() override;

  std::string extraItemId;
  /// Switched on and off, unless there is an animator, whose bool "Visible" is set.
  Node content;
  /// For an item that hangs under the bar, its row, shown while it is: the screen below keeps
  /// clear of it.
  Node underBar;
  /// A bar of the item's own, shown when it comes in for a gain over a popup.
  Node backing;
  Handle<Animator> animator;
  /// Stays under popups that are no anchor panels.
  bool stayIfNotHidden = true;
  /// Leaves and comes back even between two anchor panels.
  bool forceReset = false;
  List<Handle<UserCurrencyPanel>> currencyPanels;
  float enterTransitionDuration = 0.3f;
  float exitTransitionDelay = 1;
  List<Handle<Button>> navButtons;
  List<ExtraItemAnchor> dualPanels;
  /// The panels over which a gain brings the item in; over one that is not `interactable`, its
  /// buttons lead nowhere for as long, and the balances show no plus.
  List<ExtraItemAnchor> popupCurrenciesEnabledPanel;

 protected:
  virtual void OnNavigate() {}
  virtual bool ComesInFor(data::CurrencyType type) const;
  /// An item that came in for a gain stays while this holds.
  virtual bool IsBusy() const { return false; }

 private:
  Optional<ExtraItemAnchor> AnchorOf(const std::string& panelID) const;
  void OnStartTransition(std::string from, std::string to);
  void OnTransition(std::string from, std::string to);
  void OnCurrencyAnimationEnd();
  void SetEnabledByCurrencyAnimation(bool enabled);
  void ShowPluses(bool shown);
  Routine LeaveAfterGains();

  bool currentlyVisible_ = false;
  bool enabledByCurrencyAnimation_ = false;
  bool overPopup_ = false;
  bool plusesHidden_ = false;
  RoutineHandle leaving_;
};

/// Finds the item that the gains of a kind fly to.
class ExtraItemProxy : public Component {
 public:
  static constexpr char EXTRA_ITEM_CURRENCIES[] = "extraItemCurrencies";
  static constexpr char EXTRA_ITEM_USER_INFO[] = "extraItemUserInfo";

  /// The first of an id stands.
  void Register(ExtraItem& item) { registeredItems_.TryAdd(item.extraItemId, item); }
  Handle<ExtraItem> GetExtraItem(data::CurrencyType type) const;
  /// Where the items that hang under the bar show at the moment, in the world.
  List<Rect> UnderTheBar() const;

 private:
  OrderedMap<std::string, Handle<ExtraItem>> registeredItems_;
};

}  // namespace tresk::store

TRESK_LOCATED(ExtraItemProxy, store::ExtraItemProxy)
