#pragma once

#include "foundation/preferences/persistent_property.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/base/task.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::data {
class TableConfig;
}

namespace tresk::match {
class EndGameUI;
class ICurrentRoom;
}  // namespace tresk::match

namespace tresk::home {

inline constexpr char kSettingsPanel[] = "SettingsPanel";

/// The settings screen, and the settings of the match menu. It keeps nothing itself: each control
/// shows a preference, and writes it at every change. A control that a layout leaves out is
/// skipped. In a match it also chooses the felt, leaves and skips the tutorial.
class SettingsFiller : public Component {
 public:
  /// The felt may be changed at a table of one's own, or at the first one, by a player who does not
  /// play for currencies. Never outside a match.
  static bool FeltChoiceAllowed(const data::TableConfig* table, bool currenciesUser);

  template <PreferenceFamily family>
  void Bind(Toggle& toggle, StoredProperty<bool, family>& setting) {
    filling_.Subscribe(toggle, [&] { toggle.SetIsOnWithoutNotify(setting); });
    toggle.onValueChanged.Subscribe(this, [&setting](bool on) { setting.SetValue(on); });
  }
  void Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting);
  /// Shows the orientation; a choice stores 0, as the game is always upright.
  void BindOrientation(navigation::MultiChoice& choice);

  void Inject(Container& container) override;

  void Fill();
  Task<> EditConsent();
  Task<> ConfirmSkip();
  void OpenPrivacyPolicy();
  void OpenTermsAndConditions();

  void InitTableScroll();
  void OnTableChanged(int elementIndex, Node element);
  /// The felt's page, or the first page for an index out of range.
  Node GetTableElementFromPref(int index) const;

  /// Leaves the match as the match's menu that it fills does, asking there first.
  void OnLeaveClicked();
  void OnSkipClicked();

  Handle<ui::TabsController> tabsPortrait;
  Handle<ui::TabsController> tabsLandscape;
  Node consentButton;
  Node hintRow;
  Node orientationRow;
  Handle<ui::SnappedScroll> table;
  Handle<Text> tableName;
  Node tableSelectorContainer;
  /// Only in a match.
  Handle<match::ICurrentRoom> room;
  Handle<match::EndGameUI> endGameUI;

 private:
  Event<> filling_;
};

void BuildSettingsPanel(Node panel);
/// The pages of the felts, with the name of the one in the middle.
struct FeltPages {
  Node container;
  Handle<Text> name;
  Handle<ui::SnappedScroll> pages;
};
FeltPages BuildFeltPages(Node parent);
/// The same for the filler. Returns its container.
Node BuildFeltSelector(SettingsFiller& filler, Node parent);
/// The match's menu, "GameSettingsPanel": the table's settings, and the ways to leave.
void BuildGameSettings(Node popup);

}  // namespace tresk::home
