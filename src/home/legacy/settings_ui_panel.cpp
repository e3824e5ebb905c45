/*
 * Keeps the older settings page in step with the stored preferences. Bound controls are kept as
 * closures that show, connect and disconnect, which entering and leaving the panel run over. The
 * felt picker is handled apart, by a routine that waits until its pages exist.
 */
#include "home/legacy/settings_ui_panel.h"

#include "data/tables/play_settings.h"
#include "match/table/table_objects.h"
#include "platform/base/static.h"
#include "platform/engine/services/localization.h"

#pragma clang diagnostic ignored "-Wdeprecated-declarations"

namespace tresk::home {

// The closures hold references to the control and the setting, so both must outlive their use
// here. With `alwaysZero`, picking index 2 stores 0.
void SettingsUIPanel::Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting,
                           bool alwaysZero) {
  controls_.Add({[&] { choice.SetValue(setting); },
                 [&, alwaysZero, this] {
                   choice.onValueChanged.Subscribe(this, [&setting, alwaysZero](int index) {
                     setting.SetValue(alwaysZero ? 0 : index);
                   });
                 },
                 [&, this] { choice.onValueChanged.Unsubscribe(this); }});
}

Promise<> SettingsUIPanel::OnEnter() {
  // Entering twice without an exit would otherwise subscribe every control twice.
  Disconnect();
  for (const Control& control : controls_) {
    // Shown before it is connected, so that filling in the stored value isn't written back as a
    // change.
    control.show();
    control.connect();
  }
  tableInit_ = StartRoutine(InitTableScroll());
  if (tabs) tabs->SelectTabInstant(0);
  return AnimatedNavPanel::OnEnter();
}

Promise<> SettingsUIPanel::OnExit() {
  Disconnect();
  // The tabs are hidden only while the panel leaves, and are active again for the next entry.
  if (tabs) tabs->GetNode().SetActive(false);
  co_await AnimatedNavPanel::OnExit();
  if (tabs) tabs->GetNode().SetActive(true);
}

void SettingsUIPanel::Disconnect() {
  for (const Control& control : controls_) control.disconnect();
  // A routine still waiting for pages would subscribe after the panel had let go.
  tableInit_.Stop();
  if (table) table->OnSnap.Unsubscribe(this);
}

Routine SettingsUIPanel::InitTableScroll() {
  const int index = Singleton<data::PlaySettings>().Table;
  while (table->ActiveChildren().IsEmpty()) co_await NextFrame();
  table->OnSnap.Subscribe(this, &SettingsUIPanel::OnTableChanged);
  const List<Node> pages = table->ActiveChildren();
  // A stored index without a page leaves the scroll and the setting as they are.
  if (!pages.HasIndex(index)) co_return;
  table->SnapInstant(index);
  OnTableChanged(index, pages[index]);
}

void SettingsUIPanel::OnTableChanged(int elementIndex, Node) {
  Singleton<data::PlaySettings>().Table.SetValue(elementIndex);
  const auto& felts = match::TableGraphic::All();
  tableName->SetText(felts.HasIndex(elementIndex)
                         ? Localization::TextOr(felts[elementIndex].name, felts[elementIndex].name)
                         : Localization::Text("settingsTable"));
}

}  // namespace tresk::home
