#pragma once

#include <string>

#include "platform/engine/controls/button.h"
#include "platform/engine/text/text.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk::store {

/// The player's coins or tokens. Gains fly to its icon, and its number waits for them.
class UserCurrencyPanel : public Component {
 public:
  /// Unless forced, it does nothing while the animations are held.
  void FillCurrency(bool force);
  void SetButton(bool enabled);
  /// 0 for any other kind.
  int64_t GetCurrencyValue() const;
  void OnClick();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  ui::CurrencyType currency = ui::CurrencyType::Coins;
  bool buttonEnabled = false;
  /// Over a screen that it must not lead away from: no plus, and a tap does nothing.
  bool held = false;
  /// All of these are optional.
  Handle<Button> button;
  Node buttonObject;
  Handle<Text> value;
  Node icon;
  /// Cleared while it comes in for a gain: then it shows the balance before the gains it waits for.
  bool fillOnEnable = true;
  List<std::string> blockNavOnPanels;

 private:
  Ref<ui::CurrencyGainedAnimationTarget> target_;
  Subscription appOpened_;
  Subscription inventory_;
  /// The balance has changed since the label was last written by a fill.
  bool changed_ = false;
};

/// A chip that is named after its kind.
UserCurrencyPanel& BuildUserCurrencyPanel(Node parent, ui::CurrencyType currency, std::string icon,
                                          float width, bool leadsToStore);

}  // namespace tresk::store
