#include "accounts/migration/ux/tresk_migration_ux.h"
#include "platform/base/enum_names.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/animation/set_animator_visible.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

using State = MigrationState;

constexpr const char* kStateNames[] = {
    "Start",    "Progress", "SocialLogin",         "SocialFail",
    "Complete", "Fail",     "FailAlreadyMigrated", "DevicePlayers"};

MigrationFlowTranslations Translations() {
  MigrationFlowTranslations translations;
  for (const char* state : kStateNames) {
    const std::string key = std::string("Migration_") + state + "_";
    translations.popups.Add({.title = key + "Title", .description1 = key + "Description1"});
  }
  translations.devicePlayersLevel = "MigrationFlowDevicePlayersLevel";
  return translations;
}

template <class T = MigrationFlowPopupPanel>
T& Panel(Node container, State state) {
  const Node node = kit::Column(container, kStateNames[static_cast<int>(state)], {.gap = 16});
  node.SetActive(false);
  auto& panel = node.Add<T>();
  panel.textTile = kit::Heading(node, "Title");
  panel.textDescription1 = kit::Body(node, "Description");
  return panel;
}

void Button(const Node& parent, const std::string& name, const std::string& label, Action<> onClick,
            kit::Hue hue = kit::Hue::Green) {
  kit::Button(parent, name, {.label = label, .hue = hue, .onClick = std::move(onClick)});
}

PlayerGraphicInfo Row(Node list, int index) {
  const auto row = kit::ListRow(list, "Player" + std::to_string(index));
  const auto line = kit::Row(row, "Line", {.gap = 12});
  PlayerGraphicInfo info;
  info.fbIcon = kit::Icon(line, "Facebook", {.sprite = "📘", .size = 48}).node;
  info.appleIcon = kit::Icon(line, "Apple", {.sprite = "🍎", .size = 48}).node;
  info.displayName = kit::Body(line, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
  info.level = kit::Caption(line, "Level");
  info.playerObject = row.node;
  return info;
}

}  // namespace

void BuildMigrationPopup(Node root) {
  root.Add<Canvas>(Sorting{"Popup", 400});
  auto& manager = root.Add<TreskMigrationFlowManager>();
  auto& popup = root.Add<MigrationFlowPopup>();
  const auto card =
      kit::PopupCard(root, {.title = "Migration_Title", .closable = false, .visible = true});
  auto& visible = root.Add<ui::SetAnimatorVisible>();
  visible.animator = card.animator;
  visible.deactivateOnHide = true;
  manager.animator = visible;
  const Node panels = kit::Column(card, "Panels");
  const Action<> cancel(popup, &MigrationFlowPopup::CancelMigration);

  auto& start = Panel<MigrationFlowPopupPanelStart>(panels, State::Start);
  start.textUsername = kit::Title(start.GetNode(), "Username");
  Button(start.GetNode(), "Start", "Migration_Start", {popup, &MigrationFlowPopup::StartMigration});
  kit::LinkButton(start.GetNode(), "Cancel", {.label = "Migration_Cancel", .onClick = cancel});

  auto& progress = Panel<MigrationFlowPopupPanelProgress>(panels, State::Progress);
  progress.slider = kit::Slider(progress.GetNode(), "Bar");
  progress.slider->SetInteractable(false);
  progress.textProgress = kit::Number(progress.GetNode(), "Percent");

  auto& social = Panel<MigrationFlowPopupPanelSocial>(panels, State::SocialLogin);
  Button(social.GetNode(), "Confirm", "Migration_SignIn",
         {popup, &MigrationFlowPopup::SocialConfirm}, kit::Hue::Blue);
  auto& socialFail = Panel<MigrationFlowPopupPanelSocial>(panels, State::SocialFail);
  Button(socialFail.GetNode(), "Retry", "Migration_Retry",
         {popup, &MigrationFlowPopup::SocialRetry}, kit::Hue::Blue);

  auto& complete = Panel(panels, State::Complete);
  Button(complete.GetNode(), "Close", "Migration_Continue",
         {popup, [&popup] { popup.OnClose(true); }});

  const auto failure = [&](MigrationFlowPopupPanel& panel) {
    Button(panel.GetNode(), "ContactUs", "Migration_ContactUs",
           {popup, &MigrationFlowPopup::ContactUs}, kit::Hue::Blue);
    kit::LinkButton(
        panel.GetNode(), "Close",
        {.label = "Migration_Close", .onClick = {popup, [&popup] { popup.OnClose(false); }}});
  };
  failure(Panel(panels, State::Fail));
  auto& already =
      Panel<MigrationFlowPopupPanelFailAlreadyMigrated>(panels, State::FailAlreadyMigrated);
  already.textUsername = kit::Title(already.GetNode(), "Username");
  failure(already);

  auto& players = Panel<MigrationPopupDevicePlayers>(panels, State::DevicePlayers);
  const auto list = kit::Column(players.GetNode(), "Players", {.gap = 8});
  for (int i = 0; i < 3; ++i) players.playerGraphicInfo.Add(Row(list, i));
  Button(players.GetNode(), "Close", "Migration_Continue",
         {popup, [&popup] { popup.OnClose(true); }});

  // The panels were made in the order of the states.
  for (const Node& node : panels.Children()) popup.panels.Add(node.Get<MigrationFlowPopupPanel>());
  auto& initializer = root.Add<MigrationFlowInitializer>();
  initializer.settings = {Translations(), manager};
}

}  // namespace tresk::accounts
