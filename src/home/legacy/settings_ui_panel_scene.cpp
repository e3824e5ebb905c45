#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "data/tables/rule_settings.h"
#include "foundation/services/service_locator.h"
#include "home/legacy/settings_ui_panel.h"
#include "home/settings/deck_chooser.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_filler.h"
#include "navigation/screens.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/kit.h"

// The older page is kept for the layouts that still name it.
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

namespace tresk::home {
namespace {

void AddSwitch(SettingsUIPanel& panel, const Node& card, const std::string& name, std::string icon,
               auto& setting) {
  panel.Bind(*kit::Toggle(card, name, {.label = "Settings_" + name, .icon = std::move(icon)}),
             setting);
}

void AddChoice(SettingsUIPanel& panel, const Node& card, const std::string& name, int count,
               BetterPersistentInt& setting, bool alwaysZero = false) {
  List<std::string> keys;
  for (int i = 0; i < count; ++i) keys.Add(Format("Settings_{0}_{1}", name, i));
  kit::Body(card, name + "Label", "Settings_" + name, {.align = kit::Align::Left});
  panel.Bind(navigation::AddMultiChoice(card, name, std::move(keys)), setting, alwaysZero);
}

}  // namespace

void BuildSettingsUIPanel(Node node) {
  auto& panel = node.Add<SettingsUIPanel>();
  auto& play = Singleton<data::PlaySettings>();
  auto& rules = Singleton<data::RuleSettings>();
  const auto settings = ContainerOf(node).Resolve<SettingsController>();
  const auto frame = kit::PanelFrame(node, {.title = "Settings_Title"});
  const auto tabs = kit::Tabs(frame, "Tabs",
                              {{"General", "Settings_TabGeneral"},
                               {"Cards", "Settings_TabCards"},
                               {"Rules", "Settings_TabRules"}});
  panel.tabs = tabs;

  const auto device = kit::Card(tabs.pages[0], "Device");
  AddSwitch(panel, device, "Music", "music", ServiceLocator::MusicController()->MusicEnabled);
  AddSwitch(panel, device, "Effects", "sound", ServiceLocator::FxController()->FXEnabled);
  AddSwitch(panel, device, "Vibration", "vibration", play.Vibration);
  AddSwitch(panel, device, "Chat", "chat", play.Chat);
  AddSwitch(panel, device, "Notifications", "bell", settings->Notifications);
  const auto felts = BuildFeltPages(kit::Card(tabs.pages[0], "Table"));
  panel.table = felts.pages;
  panel.tableName = felts.name;

  BuildDeckChooser(kit::Card(tabs.pages[1], "Deck"));
  const auto handling = kit::Card(tabs.pages[1], "Handling");
  AddSwitch(panel, handling, "ReorderHand", "cards", play.ReorderHand);
  AddSwitch(panel, handling, "RotateOnTable", "refresh", play.RotateOnTable);
  AddChoice(panel, handling, "Animations", 4, play.AnimationsSpeed);
  AddChoice(panel, handling, "Orientation", 2, settings->Orientation, true);

  const auto variants = kit::Card(tabs.pages[2], "Variants");
  kit::Caption(variants, "Note", "Settings_RulesNote");
  AddSwitch(panel, variants, "Rebello", "crown", rules.Rebello);
  AddSwitch(panel, variants, "Napola", "chart", rules.Napola);
  AddSwitch(panel, variants, "Asso", "star", rules.Asso);
  AddChoice(panel, variants, "Level", 3, play.Level);
}

void AddSettingsUIPanel(AppBuilder& app) {
  navigation::AddScreen(app, kSettingsUIPanel, BuildSettingsUIPanel);
}

}  // namespace tresk::home
