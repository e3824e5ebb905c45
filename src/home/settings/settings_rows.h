#pragma once

#include <string>
#include <utility>

#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "data/tables/rule_settings.h"
#include "foundation/services/service_locator.h"
#include "home/settings/deck_chooser.h"
#include "home/settings/settings_controller.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

// The rows that the settings screen and the older settings page share. Each control is bound to
// its preference by `binder.Bind(control, preference)`.
namespace tresk::home {

/// A switch labelled "Settings_NAME".
inline Node AddSettingSwitch(auto& binder, const Node& card, const std::string& name,
                             std::string icon, auto& setting) {
  const auto toggle =
      kit::Toggle(card, name, {.label = "Settings_" + name, .icon = std::move(icon)});
  binder.Bind(*toggle, setting);
  return toggle.node;
}

/// A choice of the texts "Settings_NAME_0" to "Settings_NAME_{count - 1}", under its label.
inline void AddSettingChoice(auto& binder, const Node& card, const std::string& name, int count,
                             BetterPersistentInt& setting, auto... bindOptions) {
  List<std::string> keys;
  for (int i = 0; i < count; ++i) keys.Add(Format("Settings_{0}_{1}", name, i));
  kit::Body(card, name + "Label", "Settings_" + name, {.align = kit::Align::Left});
  binder.Bind(ui::AddMultiChoice(card, name, std::move(keys)), setting, bindOptions...);
}

/// The tabs and their pages. Each page scrolls when it is taller than the window, so that its
/// last rows stay within reach on a short screen; the pages given are what scrolls.
inline auto AddSettingsTabs(Node frame) {
  auto tabs = kit::Tabs(frame, "Tabs",
                        {{"General", "Settings_TabGeneral"},
                         {"Cards", "Settings_TabCards"},
                         {"Rules", "Settings_TabRules"}});
  for (Node& page : tabs.pages) page = kit::ScrollList(page, "Rows", {.gap = kit::kGap});
  return tabs;
}

/// The device's sound, vibration, chat and notifications.
inline void AddDeviceSettings(auto& binder, const Node& page) {
  auto& play = Singleton<data::PlaySettings>();
  const auto card = kit::Card(page, "Device");
  AddSettingSwitch(binder, card, "Music", "music", ServiceLocator::MusicController()->MusicEnabled);
  AddSettingSwitch(binder, card, "Effects", "sound", ServiceLocator::FxController()->FXEnabled);
  AddSettingSwitch(binder, card, "Vibration", "vibration", play.Vibration);
  AddSettingSwitch(binder, card, "Chat", "chat", play.Chat);
  AddSettingSwitch(binder, card, "Notifications", "bell",
                   ContainerOf(page).Resolve<SettingsController>()->Notifications);
}

/// The deck, and how the cards are handled; gives the card of the handling, for more rows.
inline Node AddCardSettings(auto& binder, const Node& page) {
  auto& play = Singleton<data::PlaySettings>();
  BuildDeckChooser(kit::Card(page, "Deck"));
  const auto card = kit::Card(page, "Handling");
  AddSettingSwitch(binder, card, "ReorderHand", "cards", play.ReorderHand);
  AddSettingSwitch(binder, card, "RotateOnTable", "refresh", play.RotateOnTable);
  AddSettingChoice(binder, card, "Animations", 4, play.AnimationsSpeed);
  return card;
}

/// The variants of the rules; gives their card, for more rows.
inline Node AddRuleSettings(auto& binder, const Node& page) {
  auto& rules = Singleton<data::RuleSettings>();
  const auto card = kit::Card(page, "Variants");
  kit::Caption(card, "Note", "Settings_RulesNote");
  AddSettingSwitch(binder, card, "Rebello", "crown", rules.Rebello);
  AddSettingSwitch(binder, card, "Napola", "chart", rules.Napola);
  AddSettingSwitch(binder, card, "Asso", "star", rules.Asso);
  return card;
}

}  // namespace tresk::home
