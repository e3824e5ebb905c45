/*
 * Builds the node trees of the club info panel and its popups: the members, one war's history, the
 * join request with its success notice, and the kick confirmation. Each builder attaches a filler
 * component, lays out the controls and, where the content or visibility changes, stores their
 * handles in the filler's fields. Clicks run the other way, from a button to a method of the
 * filler. The filler has to exist before the controls that bind to it, and its handles have to be
 * set before it draws. The builders themselves keep nothing between calls.
 */
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/join_request_popups.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/screens/team_maintenance_view.h"
#include "clubs/screens/team_member_list.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/screens.h"
#include "platform/engine/controls/toggle.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::clubs {

namespace {

// Lays out one war's card and returns handles to the parts that change; the two captions under
// "Figures" are fixed and stay out of the result. The info panel calls this twice under one
// parent, so `name` tells the two cards apart, while `details` decides what the info button of
// each opens.
TeamInfoFiller::WarSummary BuildWarSummary(Node parent, const std::string& name,
                                           const std::string& title, Action<> details) {
  TeamInfoFiller::WarSummary summary;
  const auto card = kit::Card(parent, name, {.gap = 4});
  const auto head = kit::Row(card, "Head", {.gap = 8});
  kit::Caption(head, "Title", title, {.align = kit::Align::Left}).Grow();
  summary.detailsButton =
      kit::IconButton(head, "Details", {.icon = "info", .size = 56, .onClick = std::move(details)})
          .node;
  summary.winPercentage = kit::Number(card, "WinPercentage");
  summary.winSlider = kit::ProgressBar(card, "WinSlider");
  const auto figures = kit::Row(card, "Figures", {.gap = 8, .even = true});
  const auto wins = kit::Column(figures, "Wins", {.gap = 0});
  kit::Caption(wins, "Label", "Teams_WarWins", {.tone = kit::Tone::Muted});
  summary.totalWins = kit::Number(wins, "Value");
  const auto best = kit::Column(figures, "Best", {.gap = 0});
  kit::Caption(best, "Label", "Teams_WarBestScore", {.tone = kit::Tone::Muted});
  summary.bestScore = kit::Number(best, "Value");
  return summary;
}

}  // namespace

// The same layout serves both wars: `medieval` picks the title here and is passed on to the
// filler. With true the title is "Teams_MedievalWar", with false "Teams_TeamWar".
void BuildTeamInfoStatsWarPopup(Node popup, bool medieval) {
  auto& filler = navigation::AddFiller<TeamInfoStatsWarPopupFiller>(popup);
  filler.medieval = medieval;
  const auto card = kit::PopupCard(
      popup, {.title = medieval ? "Teams_MedievalWar" : "Teams_TeamWar", .closable = true});
  // The details action is empty because this popup is itself the history that the button would
  // open.
  filler.summary = BuildWarSummary(card, "Summary", "Teams_WarRecord", {});
  filler.summary.detailsButton.Destroy();
  // The handle is cleared along with its node, so that code reading the summary finds an empty
  // handle and not one to a destroyed node.
  filler.summary.detailsButton = {};
  // The component sits on the card, while its `scroller` field points at the list built inside it.
  // The "NoWars" caption is a sibling of that list, so either can be shown without the other.
  auto& scroller = card.node.Add<TeamInfoStatsWarScroller>();
  filler.scroller = scroller;
  scroller.noData = kit::Caption(card, "NoWars", "Teams_NoWars", {.tone = kit::Tone::Muted}).node;
  scroller.scroller = kit::ScrollList(card, "Wars", {.gap = 6}).Height(520);
}

// Two fillers share this panel. TeamDataFiller holds most of the club card, and TeamInfoFiller
// holds that filler plus the war cards, the member list and the buttons. Everything that depends
// on the player's standing in the club starts hidden.
void BuildTeamInfoPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Teams_InfoTitle"});
  // Its buttons stay clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  auto& filler = navigation::AddFiller<TeamInfoFiller>(panel);
  const auto card = kit::Card(frame, "Club", {.gap = 10});
  auto& summary = card.node.Add<TeamDataFiller>();
  filler.teamDataFiller = summary;
  const auto head = kit::Row(card, "Head", {.gap = 16});
  summary.emblemFiller = BuildEmblem(head, "Emblem", 150);
  const auto words = kit::Column(head, "Words", {.gap = 6, .align = anchor::kLeft});
  words.Grow();
  summary.teamName = kit::Title(words, "Name", {}, {.align = kit::Align::Left});
  const auto members = kit::Row(words, "Members", {.gap = 8, .align = anchor::kLeft});
  kit::Glyph(members, "Icon", "people");
  summary.membersCount = kit::Number(members, "Count");
  // These two labels sit among the summary's texts but belong to the panel's own filler, so
  // TeamDataFiller has no handle to them.
  filler.privacyLabel = kit::Caption(words, "Privacy", {}, {.align = kit::Align::Left});
  filler.minLeagueLabel =
      kit::Caption(words, "MinLeague", {}, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  summary.minLeagueCrest = kit::Area(head, "MinLeagueCrest", {96, 96}).node;
  const auto description = kit::Body(card, "Description");
  summary.teamDescription = description;
  // The container is the text's own node, so hiding it removes the description alone and leaves
  // the rest of the card in place.
  summary.teamDescriptionContainer = description.node;

  // The club's record in the two wars, each opening its history.
  const auto wars = kit::Row(frame, "Wars", {.gap = 12, .even = true});
  filler.medievalWar = BuildWarSummary(wars, "MedievalWar", "Teams_MedievalWar",
                                       {filler, &TeamInfoFiller::OpenMedievalWarHistory});
  filler.teamWar = BuildWarSummary(wars, "TeamWar", "Teams_TeamWar",
                                   {filler, &TeamInfoFiller::OpenTeamWarHistory});

  const auto heading = kit::Row(frame, "MembersHeading");
  kit::Heading(heading, "Title", "Teams_Members", {.align = kit::Align::Left}).Grow();
  kit::SecondaryButton(heading, "All",
                       {.label = "Teams_ManageMembers",
                        .icon = "people",
                        .small = true,
                        .onClick = {filler, &TeamInfoFiller::OpenMembersPopup}});
  // The component goes on the frame's content and the rows go in the list that it is given next.
  // The settings click of a row passes a user id, which this panel drops: it opens the popup for
  // the whole club, not for that member.
  auto& memberList = frame.content.Add<TeamMemberListScroller>();
  memberList.list = kit::ScrollList(frame, "MembersList", {.gap = 6});
  memberList.elementHeight = 104;
  filler.membersScroll = memberList;
  // The actions on a member are in the members popup.
  memberList.onSettingsButtonClicked.Subscribe(
      filler, [&filler](const std::string&) { filler.OpenMembersPopup(); });

  filler.minLeagueHint =
      kit::Caption(frame, "MinLeagueHint", "Teams_MinLeagueHint", {.tone = kit::Tone::Muted}).node;
  filler.minLeagueHint.SetActive(false);
  filler.joinRequestInfo = kit::Caption(frame, "RequestSent", "Teams_RequestPending").node;
  // Joining has two separate buttons, each with its own method: JoinTeam here, and JoinRequest for
  // a club that asks for a request first. The filler keeps both nodes, so it can show either one
  // without relabelling.
  const auto join = kit::Button(
      frame, "Join", {.label = "Teams_Join", .onClick = {filler, &TeamInfoFiller::JoinTeam}});
  kit::WaitsOn(join);
  filler.joinButton = join.node;
  const auto request = kit::Button(frame, "JoinRequest",
                                   {.label = "Teams_JoinRequest",
                                    .icon = "mail",
                                    .hue = kit::Hue::Blue,
                                    .onClick = {filler, &TeamInfoFiller::JoinRequest}});
  kit::WaitsOn(request);
  filler.joinRequestButton = request.node;
  // Side by side, so that the list of members keeps its rows on a short screen.
  const auto own = kit::Row(frame, "Own", {.gap = 12, .even = true});
  // The row and its Edit button are kept separately. Hiding the row takes Edit and Leave away
  // together, while hiding only `editButton` leaves Leave in place for a member who may not edit.
  filler.ownButtons = own.node;
  filler.editButton = kit::Button(own, "Edit",
                                  {.label = "Teams_Edit",
                                   .icon = "edit",
                                   .hue = kit::Hue::Blue,
                                   .onClick = {filler, &TeamInfoFiller::Edit}})
                          .node;
  kit::Button(own, "Leave",
              {.label = "Teams_LeaveTeam",
               .icon = "exit",
               .hue = kit::Hue::Red,
               .onClick = {filler, &TeamInfoFiller::Leave}});
  // Both ways in share the Join block, so blocking joins covers the direct join and the request
  // alike. Edit has a block of its own.
  AddMaintenanceView(filler.joinButton, DeactivatedBlocks::TeamBlock::Join);
  AddMaintenanceView(filler.joinRequestButton, DeactivatedBlocks::TeamBlock::Join);
  AddMaintenanceView(filler.editButton, DeactivatedBlocks::TeamBlock::Edit);
  // Nothing is known about the player's grade or pending request at build time, so no action is
  // offered until the filler turns one on. The copies in this list refer to the same nodes as the
  // filler's fields.
  for (const auto& hidden :
       {filler.joinRequestInfo, filler.joinButton, filler.joinRequestButton, filler.ownButtons}) {
    hidden.SetActive(false);
  }
}

namespace {

// One row of the member menu. `run` takes no arguments, so the method it points to must find the
// member through the filler, which remembers whose menu was opened. `needed` lists the
// authorizations for the button; an empty list names none.
struct MemberAction {
  const char* name;
  kit::Words label;
  std::string icon;
  kit::Hue hue;
  void (TeamInfoMembersPopupFiller::*run)();
  List<GradeDependentAuthorization> needed;
};

}  // namespace

// Joins three components: the popup filler, which runs the actions, the list scroller, which
// reports whose menu was clicked, and the balloon filler, which holds the action buttons.
void BuildTeamInfoMembersPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamInfoMembersPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Teams_Members", .width = kit::kWidePopup});
  // The checkbox's new value is dropped, since ToggleFilter takes no argument and the filler keeps
  // its own flag, which starts as false. The lambda captures a reference to the component itself,
  // not to a local object, so it stays usable after this function returns.
  const auto filter =
      kit::Checkbox(card, "OnlineOnly",
                    {.label = "Teams_OnlineOnly",
                     .onChange = {filler, [&filler](bool) { filler.ToggleFilter(); }}});
  filler.onlinePlayersFilter = filter.node;
  filler.onlinePlayersButton = filter;
  // Hidden at first because the filter is meant for the club's own members, and the club is not
  // known yet.
  filter.node.SetActive(false);
  auto& members = card.node.Add<TeamMemberListScroller>();
  filler.membersScroll = members;
  members.list = kit::ScrollList(card, "Members", {.gap = 6}).Height(720);
  members.onSettingsButtonClicked.Subscribe(filler,
                                            &TeamInfoMembersPopupFiller::UserSettingsClicked);

  // The actions on one member, each shown when the player's grade allows it on that member.
  const auto balloon = BuildClubBalloon(popup, popup, "MemberBalloon");
  // The scroller needs both parts of the balloon: the controller of the menu and the filler of its
  // entries.
  members.settingsMenuController = balloon.controller;
  auto& actions = balloon.entries.Add<MemberSettingsBalloonFiller>();
  members.memberSettingsBalloonFiller = actions;
  using Auth = GradeDependentAuthorization;
  using Filler = TeamInfoMembersPopupFiller;
  // The order of the rows is the order of the buttons. The first row, for example, becomes a small
  // green button with the "up" icon that calls PromoteToVice on the popup filler and carries the
  // PromoteToVice authorization. A new action needs a row here and a method without parameters.
  const MemberAction entries[] = {
      {"PromoteToVice",
       "Teams_PromoteToVice",
       "up",
       kit::Hue::Green,
       &Filler::PromoteToVice,
       {Auth::PromoteToVice}},
      {"PromoteToAssociate",
       "Teams_PromoteToAssociate",
       "up",
       kit::Hue::Green,
       &Filler::PromoteToAssociate,
       {Auth::PromoteToAssociate}},
      {"PromoteToAffiliate",
       "Teams_PromoteToAffiliate",
       "up",
       kit::Hue::Green,
       &Filler::PromoteToAffiliate,
       {Auth::PromoteToAffiliate}},
      {"DemoteToAssociate",
       "Teams_DemoteToAssociate",
       "down",
       kit::Hue::Blue,
       &Filler::DemoteToAssociate,
       {Auth::DemoteToAssociate}},
      {"DemoteToAffiliate",
       "Teams_DemoteToAffiliate",
       "down",
       kit::Hue::Blue,
       &Filler::DemoteToAffiliate,
       {Auth::DemoteToAffiliate}},
      {"DemoteToMember",
       "Teams_DemoteToMember",
       "down",
       kit::Hue::Blue,
       &Filler::DemoteToMember,
       {Auth::DemoteToMember}},
      {"Leader",
       "Teams_MakeLeader",
       "crown",
       kit::Hue::Gold,
       &Filler::SetLeader,
       {Auth::PromoteToLeader}},
      // Whoever may open a member's menu may remove them.
      {"Kick", "Teams_KickButton", "trash", kit::Hue::Red, &Filler::KickMember, {}},
  };
  for (const auto& entry : entries) {
    const auto button = kit::Button(balloon.entries, entry.name,
                                    {.label = entry.label,
                                     .icon = entry.icon,
                                     .hue = entry.hue,
                                     .small = true,
                                     .onClick = {filler, entry.run}});
    auto& shown = button.Add<EnabledIfGradeDependentAuthorization>();
    shown.authorizationNeeded = entry.needed;
    // The balloon's filler reaches the buttons through this list, so a button left out of it would
    // not be among those the filler can check against the opened member.
    actions.enabledIfGradeDependentAuthorizations.Add(shown);
  }
}

// The message is built without text, because it depends on the club in the popup's context. Cancel
// only goes back; the request leaves through the filler's SendJoinRequest.
void BuildTeamSendJoinRequestPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamSendJoinRequestPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Teams_JoinRequest"});
  filler.infoMessage = kit::Body(card, "Message");
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  kit::SecondaryButton(buttons, "Cancel",
                       {.label = "Modal_Cancel", .onClick = navigation::GoesBack()});
  kit::Button(buttons, "Send",
              {.label = "Teams_SendRequest",
               .icon = "send",
               .onClick = {filler, &TeamSendJoinRequestPopupFiller::SendJoinRequest}});
}

// The text is fixed, so the filler gets no handles. The card has neither a close control nor a
// button, unlike the request popup before it.
void BuildTeamSendJoinRequestSuccessPopup(Node popup) {
  navigation::AddFiller<TeamSendJoinRequestSuccessPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Teams_JoinRequest", .closable = false});
  kit::Glyph(card, "Icon", "check", {.size = 120, .tone = kit::Tone::Good});
  kit::Body(card, "Message", "Teams_RequestSent");
}

// Confirms a removal and asks whether to ban as well. The generic modal filler knows nothing of
// the checkbox: TeamKickChoice supplies the bool through `argsGetter`, so the tick travels with
// the confirmation. Cancel goes back without calling OnConfirm.
void BuildTeamConfirmKickPopup(Node popup) {
  auto& filler = navigation::AddFiller<navigation::ModalPopupFiller<bool>>(popup);
  auto& choice = popup.Add<TeamKickChoice>();
  filler.argsGetter = choice;
  const auto card = kit::PopupCard(popup, {.title = "Teams_KickMemberTitle"});
  filler.title = card.title;
  filler.description = kit::Body(card, "Description");
  choice.ban = kit::Checkbox(card, "Ban", {.label = "Teams_KickBan"});
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  kit::SecondaryButton(buttons, "Cancel",
                       {.label = "Modal_Cancel", .onClick = navigation::GoesBack()});
  const auto confirm =
      kit::Button(buttons, "Confirm",
                  {.label = "Teams_KickButton",
                   .hue = kit::Hue::Red,
                   .onClick = {filler, &navigation::ModalPopupFiller<bool>::OnConfirm}});
  // The title, description and confirm label are all handed over, so the modal filler can replace
  // the texts set here.
  filler.confirmText = confirm.label;
}

}  // namespace tresk::clubs
