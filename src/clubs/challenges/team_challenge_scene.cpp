/*
 * Builds the challenge creation panel, the challenge waiting room and the club's bar tools, and
 * registers the two challenge scenes with the app. Each builder adds its filler first, then lays
 * out the controls and hands the filler those it will update later; taps on the choices go back to
 * the filler's methods. TeamToolsFiller shows or hides the members' tools as the player joins,
 * leaves or creates a club. TeamChallengeListener carries match updates from the backend to
 * TeamChallengeController, which also provides the creation panel's context.
 */
#include "backend/adapters/notifications.h"
#include "clubs/bulletin/bulletin_board.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/team_controller.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/club_slots.h"
#include "clubs/screens/team_member_list.h"
#include "clubs/settings/team_settings_events.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "navigation/balloons/balloon_menu.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/button.h"
#include "support/notifications/notification_codes.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

// The filler keeps the handles that ShowChoices, Fill and FillTables write to; those methods pass
// over a control that was not stored here.
void BuildTeamChallengePanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamChallengeFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Teams_Challenge_Title"});
  const auto choices = kit::Card(frame, "Choices", {.gap = 12});
  // Each pair marks the option chosen, as a toggle does.
  const auto players = kit::Segments(choices, "Players",
                                     {{"TwoPlayers", "Teams_Challenge_TwoPlayers"},
                                      {"FourPlayers", "Teams_Challenge_FourPlayers"}});
  // Buttons and marks share an index: 0 is two players, 1 is four. ShowChoices lights the marks by
  // that index, so a change of order here needs the same change there.
  players.buttons[0]->onClick.Subscribe(filler, &TeamChallengeFiller::SetTwoPlayers);
  players.buttons[1]->onClick.Subscribe(filler, &TeamChallengeFiller::SetFourPlayers);
  filler.playersMarks = players.marks;
  const auto points = kit::Segments(
      choices, "Points",
      {{"Quick", "Teams_Challenge_Quick"}, {"ElevenPoints", "Teams_Challenge_11Points"}});
  // The same index rule holds: ShowChoices lights mark 1 for the match type "11points" and mark 0
  // for anything else, so Quick must stay first.
  points.buttons[0]->onClick.Subscribe(filler, &TeamChallengeFiller::SetQuick);
  points.buttons[1]->onClick.Subscribe(filler, &TeamChallengeFiller::SetElevenPoints);
  filler.matchTypeMarks = points.marks;
  // The value handed to the callback is ignored. ToggleAsso reads the checkbox through
  // filler.asso, so it must be stored there for the choice to count; the next two work alike.
  filler.asso = kit::Checkbox(choices, "Asso",
                              {.label = "Teams_Challenge_Asso",
                               .onChange = {filler, [&filler](bool) { filler.ToggleAsso(); }}});
  filler.rebello =
      kit::Checkbox(choices, "Rebello",
                    {.label = "Teams_Challenge_Rebello",
                     .onChange = {filler, [&filler](bool) { filler.ToggleRebello(); }}});
  filler.napola = kit::Checkbox(choices, "Napola",
                                {.label = "Teams_Challenge_Napola",
                                 .onChange = {filler, [&filler](bool) { filler.ToggleNapola(); }}});
  kit::Heading(frame, "TablesHeading", "Teams_Challenge_ChooseTable");
  // Left empty here: FillTables adds a row for each table of the context.
  const Node tables = kit::ScrollList(frame, "Tables", {.gap = 8});
  filler.tables = tables;
}

void BuildWaitingRoom(Node popup) {
  auto& filler = navigation::AddFiller<TeamChallengeWaitingRoomFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Teams_ChallengeWaitingRoom_Title"});
  filler.playersLabel = kit::Display(card, "Players", kit::Literal("1/2"));
  const auto waiting = kit::Column(card, "Waiting", {.gap = 8});
  kit::Spinner(waiting, "Spinner", 72);
  kit::Body(waiting, "WaitingMessage", "Teams_ChallengeWaitingRoom_Waiting");
  filler.waiting = waiting.node;
  const auto starting = kit::Column(card, "Starting", {.gap = 8});
  kit::Body(starting, "StartingMessage", "Teams_ChallengeWaitingRoom_Starting");
  filler.starting = starting.node;
  // Waiting and Starting take turns in the same card: Draw shows the first while a seat is free
  // and this one once all are taken.
  starting.node.SetActive(false);
  const auto time = kit::Row(card, "Time", {.gap = 12});
  kit::Glyph(time, "Clock", "clock", {.size = 40});
  filler.timeLabel = kit::Number(time, "Seconds", kit::Literal("60"));
  // Fill sets its range from the configured expiry, and CountDown moves it together with the
  // seconds.
  filler.timerSlider = kit::ProgressBar(card, "Timer");
  kit::SecondaryButton(card, "Withdraw",
                       {.label = "Teams_ChallengeWaitingRoom_Withdraw",
                        .hue = kit::Hue::Red,
                        .onClick = {filler, &TeamChallengeWaitingRoomFiller::Withdraw}});
}

}  // namespace

void TeamToolsFiller::OnEnable() {
  auto& clubs = Shared<ClubsController>();
  clubs.OnClubJoined.Subscribe(this, [this](const ClubNotificationMessage&) { Refresh(); });
  clubs.OnClubLeft.Subscribe(this, [this](const ClubNotificationMessage&) { Refresh(); });
  clubs.OnClubCreated.Subscribe(this, [this] { Refresh(); });
  // Events raised while this was disabled were not heard, so the state is read at once instead of
  // at the next event.
  Refresh();
}

void TeamToolsFiller::OnDisable() {
  auto& clubs = Shared<ClubsController>();
  clubs.OnClubJoined.Unsubscribe(this);
  clubs.OnClubLeft.Unsubscribe(this);
  clubs.OnClubCreated.Unsubscribe(this);
}

void TeamToolsFiller::Refresh() {
  const auto me = data::CurrentUser();
  // With no current user the player counts as having no club, and the tools stay hidden until the
  // next refresh.
  const bool member = me && me->HasTeam();
  for (auto& tool : memberTools) tool.SetActive(member);
}

void BuildTeamTools(Node bar, Node panel) {
  auto& filler = bar.Add<TeamToolsFiller>();
  filler.memberTools.Add(
      kit::IconButton(
          bar, "Challenge",
          {.icon = "cards", .size = 72, .onClick = navigation::Opens(kTeamChallengePanel)})
          .node);

  // The club's menu: its event settings, and the editor for the grades that may change the club.
  const auto balloon = BuildClubBalloon(panel, panel, "TeamMenuBalloon");
  auto& menu = balloon.entries.Add<TeamBalloonMenuFiller>();
  menu.balloonController = balloon.controller;
  menu.settingsButton = BuildTeamSettingsEventsButton(balloon.entries);
  const auto edit = kit::Button(balloon.entries, "Edit",
                                {.label = "Teams_Edit",
                                 .icon = "edit",
                                 .hue = kit::Hue::Blue,
                                 .small = true,
                                 .onClick = Action<>(kNoOwner, [] {
                                   // A tap that comes while navigation is busy is dropped, not
                                   // queued.
                                   if (!NavigationBusy()) Shared<TeamController>().EditTeam();
                                 })});
  // A choice closes the menu.
  for (const Node& entry : {edit.node, menu.settingsButton->GetNode()}) {
    // This adds to the entry's own action and does not replace it. The controller is captured by
    // value because the local balloon is gone by the time of the tap.
    entry.Get<Button>()->onClick.Subscribe(
        balloon.controller, [controller = balloon.controller] { controller->SetOpen(false); });
  }
  navigation::FillSlot<ClubButton>(ClubSlot::Menu, balloon.entries, panel);
  auto& editable = edit.Add<EnabledIfGradeDependentAuthorization>();
  // Of the two entries, only Edit gets a grade requirement here. The menu is handed the same
  // component, so another restricted entry would need both steps.
  editable.authorizationNeeded = {GradeDependentAuthorization::EditTeam};
  menu.authorizations.Add(editable);
  const auto open = kit::IconButton(
      bar, "TeamMenu",
      {.icon = "menu", .size = 72, .onClick = {menu, &TeamBalloonMenuFiller::FillAndOpen}});
  // The balloon's tail touches the button's right edge, so that it opens over the bar's free end,
  // clear of the way back and the title at the bar's start, and leaves the button in sight.
  balloon.controller->left = false;
  balloon.controller->targetBalloonPosition =
      kit::Area(open.node, "BalloonTip", {0, 0}).At(anchor::kRight).node;
  // Refresh switches this button together with Challenge. The bulletin board's button is not in
  // memberTools, so Refresh leaves it alone.
  filler.memberTools.Add(open.node);
  BuildBulletinBoardButton(bar);
}

void TeamChallengeListener::Start() {
  backend::OnNotification(*this, support::TreskNotificationsCodes::ClubMatchUpdate,
                          &TeamChallengeListener::OnUpdate);
}

void TeamChallengeListener::OnUpdate(const ClubMatchNotificationData& update) {
  Shared<TeamChallengeController>().OnClubMatchUpdate(update);
}

void InstallChallenges(AppBuilder& app) {
  app.AddAsset<TeamChallengeController>();
  app.AddService<TeamChallengeListener>();
  // The controller registered above provides the context that TeamChallengeFiller::Fill receives.
  navigation::AddScreen(
      app, kTeamChallengePanel, BuildTeamChallengePanel,
      {.provider = navigation::ProviderOf<TeamChallengeController>(), .groups = {"team"}});
  // This is the group that the banner's Open tests, so the challenge banner does not open while
  // this room is up.
  navigation::AddPopup(app, kTeamChallengeWaitingRoom, BuildWaitingRoom,
                       {.groups = {"no_invites"}});
}

}  // namespace tresk::clubs
