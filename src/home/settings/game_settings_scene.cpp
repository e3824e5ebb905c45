/*
 * Builds the match menu as one card with three columns, of which only the main options start
 * visible; the other two ask before a match or a tutorial is left. GameSettingsController receives
 * the nodes it works with, and SettingsFiller binds the switches and the felt pages to their
 * preferences. Entering the PausePanel runs the filler's Fill, which brings the stored values into
 * the controls.
 */
#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "home/settings/settings_filler.h"
#include "match/popups/pause_panel.h"
#include "match/scene/game_settings_controller.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {

namespace {

// The name is both the node's name and the end of its label key: "Chat" gives the label
// "TableMenu_Chat".
template <class Setting>
void Switch(SettingsFiller& filler, const Node& parent, const std::string& name, const char* icon,
            Setting& setting) {
  filler.Bind(*kit::Toggle(parent, name, {.label = "TableMenu_" + name, .icon = icon}), setting);
}

}  // namespace

void BuildGameSettings(Node popup) {
  auto& menu = popup.Add<match::GameSettingsController>();
  // The switches and the felts are the settings screen's, in the menu's own layout.
  auto& filler = popup.Add<SettingsFiller>();
  auto& settings = Singleton<data::PlaySettings>();
  const auto card = kit::PopupCard(popup, {.title = match::kMenuTitle});
  menu.title = card.title;

  menu.mainContent = kit::Column(card, "Main", {.gap = kit::kWide});
  const auto options = kit::Column(menu.mainContent, "Options");
  Switch(filler, options, "Sounds", "sound", ServiceLocator::FxController()->FXEnabled);
  Switch(filler, options, "Music", "music", ServiceLocator::MusicController()->MusicEnabled);
  Switch(filler, options, "Vibration", "vibration", settings.Vibration);
  Switch(filler, options, "Chat", "chat", settings.Chat);
  auto& panel = popup.Add<match::PausePanel>();
  panel.isPopup = true;
  // Binding a switch only registers how to load its value. Without this subscription the menu
  // would open with the switches not yet showing what is stored.
  panel.OnEnterPanel.Subscribe(filler, &SettingsFiller::Fill);
  // Found by the name passed to Switch above, so that switch must be built first, and the two
  // names must change together.
  panel.chatToggleContainer = options.node.Find("Chat");
  menu.tableScrollSelector = BuildFeltSelector(filler, menu.mainContent);
  const auto buttons = kit::Row(menu.mainContent, "Buttons", {.even = true});
  kit::Button(buttons, "Leave",
              {.label = "TableMenu_Leave",
               .hue = kit::Hue::Red,
               .onClick = {menu, &match::GameSettingsController::LeaveClicked}});
  kit::Button(buttons, "Resume", {.label = "TableMenu_Resume", .onClick = navigation::GoesBack()});
  // The click goes to the filler, not to the menu: OnSkipClicked decides between the end-of-game
  // way back and a confirmation popup.
  menu.skipTutorialButton =
      kit::SecondaryButton(
          menu.mainContent, "SkipTutorial",
          {.label = "TableMenu_SkipTutorial", .onClick = {filler, &SettingsFiller::OnSkipClicked}})
          .Hidden()
          .node;

  menu.confirmQuit = kit::Column(card, "Confirm", {.gap = kit::kWide}).Hidden();
  kit::Icon(menu.confirmQuit, "Icon", {.sprite = "warning", .size = 128});
  menu.confirmQuitMessage = kit::Body(menu.confirmQuit, "Message", match::kConfirmLeaveWords);
  const auto answers = kit::Row(menu.confirmQuit, "Buttons", {.even = true});
  // Calls Leave, where the button of the main column calls LeaveClicked: the question is already
  // on the screen here.
  kit::Button(answers, "ConfirmLeave",
              {.label = "TableMenu_Leave",
               .hue = kit::Hue::Red,
               .onClick = {menu, &match::GameSettingsController::Leave}});
  kit::Button(answers, "Stay", {.label = "TableMenu_Stay", .onClick = navigation::GoesBack()});

  // Its buttons carry the same node names as those of the column above, so a search by name has to
  // start from the right column.
  menu.confirmExitTutorial = kit::Column(card, "ConfirmExitTutorial", {.gap = kit::kWide}).Hidden();
  kit::Icon(menu.confirmExitTutorial, "Icon", {.sprite = "warning", .size = 128});
  kit::Body(menu.confirmExitTutorial, "Message", "TableMenu_ConfirmExitTutorial");
  const auto exits = kit::Row(menu.confirmExitTutorial, "Buttons", {.even = true});
  kit::Button(exits, "ConfirmLeave",
              {.label = "TableMenu_Leave",
               .hue = kit::Hue::Red,
               .onClick = {menu, &match::GameSettingsController::Leave}});
  kit::Button(exits, "Stay", {.label = "TableMenu_Stay", .onClick = navigation::GoesBack()});
  // While the leave waits, the card keeps its size and what it showed, faded and out of reach
  // under the spinner, its close too.
  menu.content = card.content.Add<CanvasGroup>();
  // A card may come without a close button; menu.close then stays unset.
  if (card.close) menu.close = card.close->GetNode().Add<CanvasGroup>();
  // The layer is a sibling of the content, outside its CanvasGroup, so fading the content does not
  // fade the spinner.
  menu.spinner = kit::Layer(card.content.Parent(), "Leaving").Hidden();
  kit::Spinner(menu.spinner);
}

}  // namespace tresk::home
