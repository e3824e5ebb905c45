#pragma once

#include <functional>

#include "foundation/preferences/persistent_property.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/text/text.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::home {

inline constexpr char kSettingsUIPanel[] = "SettingsUIPanel";

/// The older settings page, of the older panels: the same settings as `SettingsFiller`, without
/// hints, consent, legal links or a match, and always with the felts. It connects its controls when
/// it is entered and lets them go when it leaves.
class [[deprecated("SettingsUIPanel is obsolete!")]] SettingsUIPanel
    : public navigation::AnimatedNavPanel {
 public:
  template <PreferenceFamily family>
  void Bind(Toggle& toggle, StoredProperty<bool, family>& setting) {
    controls_.Add({[&] { toggle.SetIsOnWithoutNotify(setting); },
                   [&, this] {
                     toggle.onValueChanged.Subscribe(this,
                                                     [&setting](bool on) { setting.SetValue(on); });
                   },
                   [&, this] { toggle.onValueChanged.Unsubscribe(this); }});
  }
  void Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting, bool alwaysZero = false);

  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void OnDestroy() override { Disconnect(); }

  void OnTableChanged(int elementIndex, Node element);

  Handle<ui::TabsController> tabs;
  Handle<ui::SnappedScroll> table;
  Handle<Text> tableName;

 private:
  struct Control {
    std::function<void()> show;
    std::function<void()> connect;
    std::function<void()> disconnect;
  };

  Routine InitTableScroll();
  void Disconnect();

  List<Control> controls_;
  RoutineHandle tableInit_;
};

void BuildSettingsUIPanel(Node panel);
/// Registers it; no button of the home screen leads there.
void AddSettingsUIPanel(AppBuilder& app);

}  // namespace tresk::home
