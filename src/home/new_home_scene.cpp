#include "clubs/screens/club_screens.h"
#include "ftue/hints/hint_balloon.h"
#include "home/choose_table/choose_table_context.h"
#include "home/home_installer.h"
#include "home/legacy/new_multiplayer_panel.h"
#include "home/new_home_panel.h"
#include "home/settings/settings_filler.h"
#include "home/training/single_player_panel_filler.h"
#include "match/popups/leave_game_popup.h"
#include "monetization/chest/free_chest_views.h"
#include "monetization/offers/offers_scene.h"
#include "monetization/piggy/piggy_placers.h"
#include "monetization/videos/video_panel.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "social/friends/friends_home_button.h"
#include "store/panel/store_button.h"
#include "support/inbox/notification_list.h"
#include "support/permission/android_notification_permission_request.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::home {

namespace {

constexpr float kPlayHeight = 128;
/// The club's button, as tall as every button.
constexpr float kButtonHeight = 96;

void BuildHome(Node panel, const std::string& playPanel) {
  const auto frame = kit::PanelFrame(panel, {.bar = false});
  // Everything stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  ui::AddScenery(frame.screen);
  frame.screen.Add<navigation::BackButtonQuitter>().popupID = match::kLeaveGamePopup;
  panel.Add<HomeInstaller>();
  navigation::AddFiller<NewHomePanel>(panel);
  navigation::AddHomeDispatch(panel);

  // The player's badge and balances come to lie over it.
  kit::TopBar(frame.screen);
  // The player is asked for notifications when home first shows, past the start's own questions.
  frame.screen.AddChild("NotificationPermission")
      .Add<support::AndroidNotificationPermissionRequest>();

  // The sides and the bottom edge are kept free for the store, clubs, leagues, friends and events.
  const Node storeButton = store::BuildStoreButton(frame.screen, 104);
  kit::place::At(storeButton, anchor::kLeft, {kit::kMargin, -130});
  ftue::AddHintBalloon(storeButton, ftue::HintBalloonManager::Type::None, "Hint_Store", "Store",
                       {.side = anchor::kTopLeft});
  monetization::AddFreeChestHint(storeButton);
  kit::place::At(monetization::BuildVideoPanelHomeButton(frame.screen, 104), anchor::kRight,
                 {-kit::kMargin, -130});
  monetization::BuildSpecialOfferHomeButtons(frame.screen);
  const auto room = ui::AddSceneryColumn(frame);
  const auto play =
      kit::Button(room, "Play",
                  {.label = "Home_Play", .icon = "play", .onClick = navigation::Opens(playPanel)});
  play.Size(460, kPlayHeight);
  // At the left edge, beside the club's button: between Play and the row under it, which move
  // with the screen's height.
  const Node piggy = monetization::BuildPiggyHomeButton(room.node);
  // Its savings hang below the pig, so it sits a little above the middle of the gap.
  kit::place::At(piggy, anchor::kTopLeft,
                 {0, -(kPlayHeight + kit::kGap + kButtonHeight / 2 - kit::kTight)});
  piggy.SetPivot(anchor::kLeft);
  // Under the buttons, whose hints (Training's) rise over its savings.
  piggy.SetSiblingIndex(0);
  clubs::BuildTeamButton(room);
  const auto more = kit::Row(room, "More");
  const auto training = kit::SecondaryButton(
      more, "Training",
      {.label = "Home_Training", .icon = "bot", .onClick = navigation::Opens(kTrainingPanel)});
  training.Width(356);
  support::BuildInboxButton(more, 88);
  social::BuildFriendsButton(more);
  using Hint = ftue::HintBalloonManager::Type;
  ftue::AddHintBalloon(training, Hint::None, "Hint_Training", "Training");
  ftue::AddHintBalloon(more.node.Find("Inbox"), Hint::Messages, "Hint_Messages");
  ftue::AddHintBalloon(more.node.Find("Friends"), Hint::T_FriendList, "Hint_FriendList");
  ftue::AddHintBalloon(room.node.Find("TeamButton"), Hint::Teams, "Hint_Teams");
  kit::IconButton(more, "Settings",
                  {.icon = "settings", .size = 88, .onClick = navigation::Opens(kSettingsPanel)});
}

}  // namespace

void BuildHomePanel(Node panel) { BuildHome(panel, kChooseTablePanel); }

void BuildLegacyHomePanel(Node panel) { BuildHome(panel, kNewMultiplayerPanel); }

}  // namespace tresk::home
