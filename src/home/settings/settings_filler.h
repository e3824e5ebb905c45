#pragma once

#include "foundation/preferences/persistent_property.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/base/task.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/scene/component.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::home {

inline constexpr char kSettingsPanel[] = "SettingsPanel";

/// The settings screen. It keeps nothing itself: each control shows a preference, and writes it at
/// every change.
// TODO(ftue): as the menu of a tutorial, OnLeaveClicked and OnSkipClicked ask before leaving.
class SettingsFiller : public Component {
 public:
  template <PreferenceFamily family>
  void Bind(Toggle& toggle, StoredProperty<bool, family>& setting) {
    filling_.Subscribe(toggle, [&] { toggle.SetIsOnWithoutNotify(setting); });
    toggle.onValueChanged.Subscribe(this, [&setting](bool on) { setting.SetValue(on); });
  }
  void Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting);

  void Fill();
  Task<> EditConsent();
  void OpenPrivacyPolicy();
  void OpenTermsAndConditions();

  Handle<ui::TabsController> tabsPortrait;
  Node hintRow;

 private:
  Event<> filling_;
};

void BuildSettingsPanel(Node panel);

}  // namespace tresk::home
