#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::events {
namespace {

Handle<Text> AmountOf(Node parent, std::string name, std::string_view icon) {
  return kit::Amount(parent, std::move(name), icon);
}

JackpotLabels Jackpot(Node parent) {
  const auto row = kit::Row(parent, "Jackpot", {.gap = kit::kGap});
  return {AmountOf(row, "Coins", "coin"), AmountOf(row, "Tokens", "token")};
}

void BuildLeaderboardRow(Node node) {
  auto& row = node.Add<SpecialEventsLeaderboardElement>();
  const auto paper = kit::AsListRow(node);
  row.dots = kit::Heading(paper, "Dots", kit::Literal("...")).node;
  row.mainContent = kit::Row(paper, "Main", {.gap = kit::kTight}).node;
  row.userHighlight = kit::Icon(row.mainContent, "Highlight", {.sprite = "star", .size = 32}).node;
  row.position = kit::Number(row.mainContent, "Position");
  row.position1 = kit::Icon(row.mainContent, "First", {.sprite = "medal_1", .size = 48}).node;
  row.position2 = kit::Icon(row.mainContent, "Second", {.sprite = "medal_2", .size = 48}).node;
  row.position3 = kit::Icon(row.mainContent, "Third", {.sprite = "medal_3", .size = 48}).node;
  row.userInfo = ui::BuildBadge(row.mainContent, "Player", 64);
  kit::Spacer(row.mainContent);
  row.score = kit::Number(row.mainContent, "Score");
  row.played = kit::Caption(row.mainContent, "Played");
  row.prizesArea = kit::Row(row.mainContent, "Prizes", {.gap = 4}).node;
  row.prizeCoins = AmountOf(row.prizesArea, "Coins", "coin");
  row.prizeTokens = AmountOf(row.prizesArea, "Tokens", "token");
}

void BuildMainScreen(Node panel, SpecialEventsUI& screen) {
  const auto frame = kit::PanelFrame(panel, {.title = "SpecialEvent_Title"});
  navigation::AddAuthorityRunner(panel, navigation::AuthoritySite::SpecialEvent);
  screen.activeDates = kit::Caption(frame, "Dates");
  screen.participantCount = kit::Heading(frame, "Participants");
  const auto states = kit::Card(frame, "State", {.gap = kit::kTight});
  screen.joinButton = kit::Button(states, "Join",
                                  {.label = "SpecialEvent_Join",
                                   .onClick = {screen, &SpecialEventsUI::JoinButtonClick}})
                          .node;
  screen.playButton = kit::Button(states, "Play",
                                  {.label = "SpecialEvent_Play",
                                   .onClick = {screen, &SpecialEventsUI::PlayButtonClick}})
                          .node;
  screen.doneMatch = kit::Body(states, "Done", "SpecialEvent_DoneMatches").node;
  screen.subscriptionClosed = kit::Body(states, "Closed", "SpecialEvent_SubscriptionClosed").node;
  screen.onlyVisible = kit::Column(states, "OnlyVisible").node;
  screen.joinWillStart = kit::Body(screen.onlyVisible, "Text");
  screen.joined = kit::Column(states, "Joined").node;
  screen.canPlay = kit::Body(screen.joined, "Text");
  screen.myPosition = kit::Row(states, "MyPosition", {.gap = kit::kGap}).node;
  screen.cupContainer = kit::Row(screen.myPosition, "Cups").node;
  for (const char* medal : {"medal_1", "medal_2", "medal_3"}) {
    screen.cups.Add(kit::Icon(screen.cupContainer, medal, {.sprite = medal, .size = 72}).node);
  }
  screen.positionNumber = kit::Display(screen.myPosition, "Position");
  screen.scoreNumber = kit::Number(screen.myPosition, "Score");
  screen.eventEnded = kit::Caption(states, "Ended", "SpecialEvent_Ended").node;
  const auto list = kit::ScrollList(frame, "Leaderboard", {.gap = 4});
  screen.rows = list.content;
  screen.rowTemplate = BuildLeaderboardRow;
  const auto recap = kit::Row(frame, "Recap", {.gap = kit::kGap});
  auto& recapElement = recap.node.Add<SpecialEventsLeaderboardRecapElement>();
  recapElement.title = kit::Caption(recap, "Title");
  recapElement.rank = kit::Number(recap, "Rank");
  recapElement.score = kit::Number(recap, "Score");
  screen.userPositionRecap = recapElement;
  screen.spinner = kit::Spinner(frame).node;
  screen.DisableAll();
}

}  // namespace

void BuildSpecialEventsUI(Node panel) {
  BuildMainScreen(panel, navigation::AddFiller<SpecialEventsUI>(panel));
}

void BuildMultiSpecialEventsUI(Node panel) {
  auto& screen = navigation::AddFiller<MultiSpecialEventsUI>(panel);
  BuildMainScreen(panel, screen);
  auto& tabs = panel.Add<ui::TabsControllerEvent>();
  tabs.selectEvent = {screen, &MultiSpecialEventsUI::SelectEvent};
  screen.tabs = tabs;
  screen.phaseLabel = kit::Heading(panel, "Phase");
  screen.subscriptionsClosedLabel = kit::Caption(panel, "AllClosed", "SpecialEvent_AllClosed").node;
  screen.futurePhase = kit::Column(panel, "FuturePhase").node;
  screen.futurePhaseLabel = kit::Body(screen.futurePhase, "Label");
  screen.scrollViewport = screen.rows.Parent();
}

void BuildSpecialEventsJoinPopup(Node popup) {
  auto& filler = navigation::AddFiller<SpecialEventsJoinPopup>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "SpecialEvent_JoinTitle",
                             .onClose = {filler, &SpecialEventsJoinPopup::ClosePopup}});
  filler.jackpot = Jackpot(card);
  filler.info = kit::Body(card, "Info");
  filler.endInfo = kit::Caption(card, "EndInfo");
  filler.disableOnSpinner =
      kit::Button(card, "Join",
                  {.label = "SpecialEvent_Join",
                   .onClick = {filler, &SpecialEventsJoinPopup::NavigateToSpecialEventsUI}})
          .node;
  filler.joinSpinner = kit::Spinner(card).Hidden().node;
}

void BuildSpecialEventsStartedPopup(Node popup) {
  auto& filler = navigation::AddFiller<SpecialEventsStartedPopup>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "SpecialEvent_StartedTitle",
                             .onClose = {filler, &SpecialEventsStartedPopup::ClosePopup}});
  filler.jackpot = Jackpot(card);
  filler.info = kit::Body(card, "Info");
  kit::Button(card, "Play",
              {.label = "SpecialEvent_Play",
               .onClick = {filler, &SpecialEventsStartedPopup::NavigateToSpecialEventsUI}});
}

void BuildSpecialEventsRulesPopup(Node popup) {
  auto& filler = navigation::AddFiller<SpecialEventsRulesPopup>(popup);
  const auto card = kit::PopupCard(popup, {.title = "SpecialEvent_RulesTitle"});
  filler.jackpot = Jackpot(card);
  filler.ruleContainer = kit::Column(card, "Rules", {.gap = kit::kTight}).node;
}

void BuildSpecialEventsCongratsPopup(Node popup) {
  auto& filler = navigation::AddFiller<SpecialEventsCongratsPopup>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "SpecialEvent_CongratsTitle",
                             .onClose = {filler, &SpecialEventsCongratsPopup::Close}});
  filler.positionNumber = kit::Display(card, "Position");
  filler.scores = kit::Number(card, "Score");
  filler.playedMatches = kit::Caption(card, "Played");
  filler.loser = kit::Body(card, "Loser", "SpecialEvent_NoPrize").node;
  filler.winner = kit::Row(card, "Winner", {.gap = kit::kGap}).node;
  filler.coins = AmountOf(filler.winner, "Coins", "coin");
  filler.coinsIcon = filler.coins->GetNode();
  filler.tokens = AmountOf(filler.winner, "Tokens", "token");
  filler.tokensIcon = filler.tokens->GetNode();
  kit::Button(card, "Redeem",
              {.label = "SpecialEvent_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &SpecialEventsCongratsPopup::RedeemPrize}});
}

void BuildSpecialEventHomeButton(Node node, const std::string& art) {
  kit::MenuButton(node, "SpecialEvent",
                  {.label = "SpecialEvent_Home",
                   .icon = art,
                   .onClick = navigation::Opens(kSpecialEventsUIProxy)});
}

}  // namespace tresk::events
