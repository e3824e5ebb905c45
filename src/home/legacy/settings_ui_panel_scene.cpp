/*
 * Builds the older settings page on three tabs and registers it as a screen. Device settings and
 * the table pages go on the first tab, card settings on the second and rule settings on the third.
 */
#include "home/legacy/settings_ui_panel.h"
#include "home/settings/settings_filler.h"
#include "home/settings/settings_rows.h"
#include "navigation/screens.h"

// The older page is kept for the layouts that still name it.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

namespace tresk::home {

void BuildSettingsUIPanel(Node node) {
  auto& panel = node.Add<SettingsUIPanel>();
  const auto settings = ContainerOf(node).Resolve<SettingsController>();
  const auto frame = kit::PanelFrame(node, {.title = "Settings_Title"});
  const auto tabs = AddSettingsTabs(frame);
  panel.tabs = tabs;

  AddDeviceSettings(panel, tabs.pages[0]);
  const auto felts = BuildFeltPages(kit::Card(tabs.pages[0], "Table"));
  panel.table = felts.pages;
  panel.tableName = felts.name;

  const auto handling = AddCardSettings(panel, tabs.pages[1]);
  AddSettingChoice(panel, handling, "Orientation", 2, settings->Orientation, true);

  const auto variants = AddRuleSettings(panel, tabs.pages[2]);
  // The level is tied to the shared play settings, whereas the orientation above is tied to the
  // controller resolved from the node's container.
  AddSettingChoice(panel, variants, "Level", 3, Singleton<data::PlaySettings>().Level);
}

void AddSettingsUIPanel(AppBuilder& app) {
  navigation::AddScreen(app, kSettingsUIPanel, BuildSettingsUIPanel);
}

}  // namespace tresk::home
