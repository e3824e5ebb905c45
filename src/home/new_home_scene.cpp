#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_context.h"
#include "home/home_installer.h"
#include "home/layout/home_columns.h"
#include "home/legacy/new_multiplayer_panel.h"
#include "home/new_home_panel.h"
#include "home/settings/settings_filler.h"
#include "home/training/single_player_panel_filler.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "store/top_bar/extra_item.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::home {

namespace {

constexpr float kPlayHeight = 128;
/// The club's button, as tall as every button.
constexpr float kButtonHeight = 96;

/// A place that holds its entries top to bottom, at `point` of its parent.
Node Place(Node parent, const char* name, navigation::HomeSlot slot, Vector2 point, Vector2 offset,
           Vector2 align) {
  const auto column = kit::Column(parent, name, {.align = align});
  navigation::FillSlot<navigation::HomeButton>(slot, column.node);
  kit::place::At(column.node, point, offset);
  return column.node;
}

/// The ticketed events' way in, under the store's, with a spinner while their list loads.
void BuildSpecialEventsButton(NewHomePanel& home, Node column) {
  const auto button = kit::IconButton(column, "SpecialEvents",
                                      {.icon = "trophy",
                                       .hue = kit::Hue::Gold,
                                       .size = 104,
                                       .onClick = {home, &NewHomePanel::SpecialEventsButton}});
  home.spContainer = button.node;
  home.spButtonSpinner =
      kit::Spinner(button.node, "Spinner", 64).At(anchor::kCenter, {}).Hidden().node;
}

void BuildHome(Node panel, const std::string& playPanel) {
  using navigation::FillSlot;
  using navigation::HomeButton;
  using navigation::HomeSlot;
  const auto frame = kit::PanelFrame(panel, {.bar = false});
  // Everything stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  ui::AddScenery(frame.screen);
  frame.screen.Add<navigation::BackButtonQuitter>().popupID = navigation::kLeaveGamePopup;
  panel.Add<HomeInstaller>();
  auto& home = navigation::AddFiller<NewHomePanel>(panel);
  navigation::AddHomeDispatch(panel);

  // The player's badge and balances come to lie over it.
  kit::TopBar(frame.screen);

  // The sides and the bottom edge are kept free for the store, clubs, leagues, friends and events.
  // Above the scenery's cards, along the edges that the home keeps free; built before the sides,
  // so that what rises from a side's buttons, such as a hint's bubble, lies over them.
  const float belowBar = -kit::kTopBarHeight - 16;
  const Node topLeft = Place(frame.screen, "TopLeft", HomeSlot::TopLeft, anchor::kTopLeft,
                             {kit::kMargin, belowBar}, anchor::kTopLeft);
  const Node topRight = Place(frame.screen, "TopRight", HomeSlot::TopRight, anchor::kTopRight,
                              {-kit::kMargin, belowBar}, anchor::kTopRight);
  const Node left = Place(frame.screen, "Left", HomeSlot::Left, anchor::kLeft, {kit::kMargin, -130},
                          anchor::kLeft);
  BuildSpecialEventsButton(home, left);
  const Vector2 rightOffset{-kit::kMargin, -130};
  const Node right =
      Place(frame.screen, "Right", HomeSlot::Right, anchor::kRight, rightOffset, anchor::kRight);
  // The events' buttons there run on in a second column rather than down over the store's, and
  // grow smaller rather than over the league's; beside the logo, or above it.
  auto& bound = frame.screen.Add<HomeTopLeftBound>();
  bound.place = topLeft;
  bound.below = left;
  bound.beside = topRight;
  // Nor over what hangs under the top bar beside them, such as the war's bombs.
  bound.aside = [] { return ServiceLocator::ExtraItemProxy()->UnderTheBar(); };
  // Laid out as under the banner's first height, the tallest that it takes, whatever it is now.
  bound.lifted = [] {
    const float height = ui::NewContainerManager::BannerHeight();
    const float scaled = ui::NewContainerManager::ScaledBannerHeight();
    if (height <= 0) return 0.f;
    return scaled * ui::NewContainerManager::editorFallback / height -
           ui::NewContainerManager::BannerRoom();
  };
  const auto room = ui::AddSceneryColumn(frame);
  bound.logo = room.node.Parent().Find("Emblem/Logo");
  bound.slides = frame.content;
  // Where the events' buttons take its room, the logo grows smaller towards Play.
  if (bound.logo) bound.logo.Parent().SetPivot(anchor::kBottom);
  const auto play =
      kit::Button(room, "Play",
                  {.label = "Home_Play", .icon = "play", .onClick = navigation::Opens(playPanel)});
  play.Size(460, kPlayHeight);
  // At the left edge, beside the club's button: between Play and the row under it, which move
  // with the screen's height. What hangs below a thing there sits it a little above the middle of
  // the gap.
  const Node corner =
      Place(room, "Corner", HomeSlot::Corner, anchor::kTopLeft,
            {0, -(kPlayHeight + kit::kGap + kButtonHeight / 2 - kit::kTight)}, anchor::kLeft);
  corner.SetPivot(anchor::kLeft);
  // Under the buttons, whose hints rise over it.
  corner.SetSiblingIndex(0);
  FillSlot<HomeButton>(HomeSlot::Middle, room);
  const auto more = kit::Row(room, "More");
  const auto training = kit::SecondaryButton(
      more, "Training",
      {.label = "Home_Training", .icon = "bot", .onClick = navigation::Opens(kTrainingPanel)});
  training.Width(356);
  FillSlot<HomeButton>(HomeSlot::Bottom, more);
  const auto settings = kit::IconButton(
      more, "Settings",
      {.icon = "settings", .size = 88, .onClick = navigation::Opens(kSettingsPanel)});
  // The right column keeps below the league's button, and above the row's last button.
  auto& rightBound = frame.screen.Add<HomeRightBound>();
  rightBound.place = right;
  rightBound.offset = rightOffset;
  rightBound.above = topRight;
  rightBound.floor = settings.node;
  rightBound.screen = frame.screen;
  FillSlot<HomeButton>(HomeSlot::Screen, frame.screen);
}

}  // namespace

void BuildHomePanel(Node panel) { BuildHome(panel, kChooseTablePanel); }

void BuildLegacyHomePanel(Node panel) { BuildHome(panel, kNewMultiplayerPanel); }

}  // namespace tresk::home
