/*
 * Builds the menu over the table: one card holding a main column of switches, felts and buttons,
 * and a hidden confirmation that can take its place. The buttons call the GameSettingsController
 * added to the popup, which later swaps the columns, while switches and felts write straight to
 * their settings.
 */
#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "match/popups/pause_panel.h"
#include "match/scene/game_settings_controller.h"
#include "match/table/table_objects.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::match {

namespace {

// The toggle starts from the setting and writes each change back. The setting is captured by
// reference, so it must outlive the toggle. `name` also ends the label's key: "Chat" gives
// "TableMenu_Chat".
template <class Setting>
void Switch(const Node& parent, const std::string& name, const char* icon, Setting& setting,
            Component& owner) {
  kit::Toggle(parent, name,
              {.label = "TableMenu_" + name,
               .icon = icon,
               .on = setting.Value(),
               .onChange = {owner, [&setting](bool on) { setting.SetValue(on); }}});
}

Node BuildFelts(const Node& parent, Component& owner) {
  const auto felts = kit::Row(parent, "Felts");
  for (int i = 0; i < TableGraphic::All().Count(); ++i) {
    const TableGraphic& felt = TableGraphic::All()[i];
    const auto swatch = kit::Avatar(felts, felt.name, 84);
    swatch->SetSprite(felt.sprite);
    swatch->SetPreserveAspect(false);
    // `i` is captured by value, so each swatch stores its own position in TableGraphic::All().
    // Reordering that list changes which felt a stored value means.
    kit::Tappable(swatch, {owner, [i] { Singleton<data::PlaySettings>().Table.SetValue(i); }});
  }
  return felts;
}

}  // namespace

void BuildGameSettings(Node popup) {
  auto& menu = popup.Add<GameSettingsController>();
  auto& settings = Singleton<data::PlaySettings>();
  const auto card = kit::PopupCard(popup, {.title = "TableMenu_Title"});

  menu.mainContent = kit::Column(card, "Main", {.gap = kit::kWide});
  const auto options = kit::Column(menu.mainContent, "Options");
  Switch(options, "Sounds", "sound", ServiceLocator::FxController()->FXEnabled, menu);
  Switch(options, "Music", "music", ServiceLocator::MusicController()->MusicEnabled, menu);
  Switch(options, "Vibration", "vibration", settings.Vibration, menu);
  Switch(options, "Chat", "chat", settings.Chat, menu);
  auto& panel = popup.Add<PausePanel>();
  panel.isPopup = true;
  // Found by the name given to the switch above, so the switch must be built first and the two
  // names must stay equal.
  panel.chatToggleContainer = options.node.Find("Chat");
  menu.tableScrollSelector = BuildFelts(menu.mainContent, menu);
  const auto buttons = kit::Row(menu.mainContent, "Buttons", {.even = true});
  kit::Button(buttons, "Leave",
              {.label = "TableMenu_Leave",
               .hue = kit::Hue::Red,
               .onClick = {menu, &GameSettingsController::LeaveClicked}});
  kit::Button(buttons, "Resume", {.label = "TableMenu_Resume", .onClick = navigation::GoesBack()});

  menu.confirmQuit = kit::Column(card, "Confirm", {.gap = kit::kWide}).Hidden();
  kit::Icon(menu.confirmQuit, "Icon", {.sprite = "warning", .size = 128});
  kit::Body(menu.confirmQuit, "Message", "TableMenu_ConfirmLeave");
  const auto answers = kit::Row(menu.confirmQuit, "Buttons", {.even = true});
  // Goes to Leave directly, since LeaveClicked would ask again.
  kit::Button(answers, "ConfirmLeave",
              {.label = "TableMenu_Leave",
               .hue = kit::Hue::Red,
               .onClick = {menu, &GameSettingsController::Leave}});
  kit::Button(answers, "Stay", {.label = "TableMenu_Stay", .onClick = navigation::GoesBack()});
  // Belongs to the card rather than to a column, so it can show whichever column is active.
  menu.spinner = kit::Spinner(card).Hidden();
}

}  // namespace tresk::match
