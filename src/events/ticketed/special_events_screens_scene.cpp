/*
 * Builds the screens, popups and home button of the ticketed events as node trees and ties them to
 * the components that fill them. The builder of a screen or popup adds its filler component first,
 * then a shared builder makes the widgets and stores their handles in the filler's fields. The
 * variants for a chain of phases run the same shared builder and then add their own pieces to its
 * result. They find their places through node names, parents and sibling indices, so those names
 * and the order of the calls matter.
 */
#include "events/framework/home_buttons.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "events/ticketed/special_events_slots.h"
#include "match/reel/tresk_spin_prize.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::events {
namespace {

Handle<Text> AmountOf(Node parent, std::string name, std::string_view icon) {
  return kit::Amount(parent, std::move(name), icon);
}

// The first pair of labels is the coins and the second the tokens, and in both just the rich label
// is set. The row's name matters: the rules popup of the phases looks up "Jackpot" to switch this
// row off.
JackpotLabels Jackpot(Node parent) {
  const auto row = kit::Row(parent, "Jackpot", {.gap = kit::kGap});
  return {{.rich = AmountOf(row, "Coins", "coin")}, {.rich = AmountOf(row, "Tokens", "token")}};
}

/// The reel of what the event's table pays, hidden until it has amounts.
JackpotReel Reel(Node parent) {
  const Node area = kit::Area(parent, "JackpotSpin", match::kSpinPrizeSize).Hidden().node;
  return {area, match::BuildSpinPrize(area.AddChild("Reel"))};
}

// Sets the length of the picture arrays and the number of tabs and icons. Raising it needs more
// pictures, since an array with too few initialisers is filled up with null pointers, and another
// title key in the congratulations popup, whose list is written by hand.
constexpr int kPhases = 3;

/// One picture for each phase, of which one shows.
List<Node> PhaseIcons(Node parent, std::string name, const char* const (&sprites)[kPhases],
                      float size) {
  // Index 0 is the first phase, while the node names count from 1: "Jackpot" gives Jackpot1,
  // Jackpot2 and Jackpot3. The sprites come as a reference to an array, so one of another length
  // does not compile.
  List<Node> icons;
  for (int i = 0; i < kPhases; ++i) {
    icons.Add(kit::Icon(parent, Format("{0}{1}", name, i + 1), {sprites[i], size}).Hidden().node);
  }
  return icons;
}

constexpr const char* kPhaseJackpots[kPhases] = {"💰", "💎", "👑"};
constexpr const char* kPhaseCockades[kPhases] = {"🥉", "🥈", "🥇"};

constexpr float kRowHeight = 112;
constexpr float kEventPictureSize = 140;

// Serves as the ranking's row template, so it builds on whatever node it is given and leaves the
// data to the element. The dots, the place number and the three medals are made together and none
// is hidden here.
void BuildLeaderboardRow(Node node) {
  auto& row = node.Add<SpecialEventsLeaderboardElement>();
  const auto paper = kit::AsListRow(node, {.height = kRowHeight});
  const kit::Surface surface = kit::SurfaceOf(paper);
  row.normalFontColor = row.normalPositionColor = row.normalPrizesFontColor =
      kit::ColorOf(kit::Tone::Normal, surface);
  row.meFontColor = row.mePrizesFontColor = kit::ColorOf(kit::Tone::Gold, surface);
  row.dots = kit::Heading(paper, "Dots", kit::Literal("...")).node;
  row.mainContent = kit::Row(paper, "Main", {.gap = kit::kTight}).Grow().node;
  const auto place = kit::Row(row.mainContent, "Place").Size(64, 64);
  row.position = kit::Number(place, "Position");
  row.position1 = kit::Icon(place, "First", {.sprite = "medal_1", .size = 56}).node;
  row.position2 = kit::Icon(place, "Second", {.sprite = "medal_2", .size = 56}).node;
  row.position3 = kit::Icon(place, "Third", {.sprite = "medal_3", .size = 56}).node;
  row.userInfo = ui::BuildBadge(row.mainContent, "Player", 64);
  // The name takes the room that the figures leave.
  kit::place::Grow(row.userInfo->GetNode(), 1);
  row.userHighlight = kit::Icon(row.mainContent, "Highlight", {.sprite = "star", .size = 32}).node;
  // Fixed widths keep the columns in line from row to row: the place takes 64, the result 130 and
  // the prizes 120, together 314 before gaps, and the name's length changes none of them.
  const auto score = kit::Column(row.mainContent, "Result", {.gap = 0}).Width(130);
  row.score = kit::Number(score, "Score");
  const auto played = kit::Row(score, "Played", {.gap = kit::kTight});
  row.playedPrefix = kit::Caption(played, "Prefix", "SpecialEvent_Played");
  row.played = kit::Caption(played, "Count");
  row.prizesArea = kit::Column(row.mainContent, "Prizes", {.gap = 0}).Size(120, 90).node;
  const auto coins = kit::Amount(row.prizesArea, "Coins", "coin");
  row.prizeCoins = coins.node;
  row.prizeCoinsAmount = coins;
  const auto tokens = kit::Amount(row.prizesArea, "Tokens", "token");
  row.prizeTokens = tokens.node;
  row.prizeTokensAmount = tokens;
}

// Makes the part that the plain screen and the tabbed one share, from top to bottom. The tabbed
// screen passes its own component as the base type, and afterwards relies on two things made here:
// the dates being a direct child of the frame, and the ranking being named "Leaderboard".
void BuildMainScreen(Node panel, SpecialEventsUI& screen, const char* rulesPopup) {
  const auto frame = kit::PanelFrame(panel, {.title = "SpecialEvent_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  // The title stays awake while its picture waits hidden.
  const auto title = kit::Row(frame, "TicketTitle");
  title.node.Add<SpecialEventTicketTitle>().image =
      kit::Icon(title, "Picture", {.size = 120}).Hidden();
  screen.activeDates = kit::Caption(frame, "Dates");
  const auto info = kit::Row(frame, "Info", {.gap = kit::kGap});
  kit::Glyph(info, "Players", "people", {.size = 36});
  // This list and the cups below are appended to, so building twice on the same component would
  // leave doubled entries.
  screen.participantCounts.Add(kit::Heading(info, "Participants"));
  kit::SecondaryButton(info, "Rules",
                       {.label = "SpecialEvent_Rules",
                        .icon = "info",
                        .small = true,
                        .onClick = navigation::Opens(rulesPopup)});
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
  // The score beside the place says what it counts, as the recap does.
  kit::Caption(screen.myPosition, "ScoreLabel", "SpecialEvent_Score");
  screen.scoreNumber = kit::Number(screen.myPosition, "Score");
  screen.eventEnded = kit::Caption(states, "Ended", "SpecialEvent_Ended").node;
  // The column is made only when the slot is used, so an unused slot takes no room in the frame.
  // At this moment the screen has its state handles, but its scroll, recap and spinner are not set
  // yet, so whatever fills the slot must not read them while it builds.
  if (navigation::SlotUsed<SpecialEventsSection>(SpecialEventsSlot::Progress)) {
    navigation::FillSlot<SpecialEventsSection>(SpecialEventsSlot::Progress,
                                               kit::Column(frame, "Progress").node, screen);
  }
  const auto list = kit::ScrollList(frame, "Leaderboard", {.gap = 4});
  auto& ranking = list.node.Add<SpecialEventsScroll>();
  ranking.mainUI = screen;
  ranking.scroll = list;
  ranking.rowTemplate = BuildLeaderboardRow;
  screen.scroll = ranking;
  // Shown once the ranking has the player.
  const auto recap = kit::Row(frame, "Recap", {.gap = kit::kGap}).Hidden();
  auto& recapElement = recap.node.Add<SpecialEventsLeaderboardRecapElement>();
  recapElement.title = kit::Caption(recap, "Title");
  recapElement.rank = kit::Number(recap, "Rank");
  kit::Caption(recap, "ScoreLabel", "SpecialEvent_Score");
  recapElement.score = kit::Number(recap, "Score");
  screen.userPositionRecap = recapElement;
  screen.spinner = kit::Spinner(frame).node;
  // Comes last so that the handles set above are in place. The tabbed screen adds its pieces after
  // this call, so FuturePhase and AllClosed start hidden through calls of their own.
  screen.DisableAll();
}

}  // namespace

void BuildSpecialEventsUI(Node panel) {
  auto& screen = navigation::AddFiller<SpecialEventsUI>(panel);
  BuildMainScreen(panel, screen, kSpecialEventsRulesPopup);
}

void BuildMultiSpecialEventsUI(Node panel) {
  auto& screen = navigation::AddFiller<MultiSpecialEventsUI>(panel);
  BuildMainScreen(panel, screen, kMultiSpecialEventsRulesPopup);
  // The shared builder returns nothing, so the frame is reached through the dates caption.
  // Wrapping that caption in a container would put the tabs and the phase's status inside the
  // container.
  const Node frame = screen.activeDates->GetNode().Parent();
  std::vector<kit::Tab> phases;
  for (int i = 1; i <= kPhases; ++i) {
    phases.push_back({Format("Phase{0}", i), Format("SpecialEvent_Phase{0}", i)});
  }
  const auto segments = kit::Segments(frame, "Phases", phases);
  // The tabs move to the top of the frame here and the status row to index 1 below, so the piece
  // that used to be first ends up at index 2.
  segments.node.SetSiblingIndex(0);
  auto& tabs = segments.Add<ui::TabsControllerEvent>();
  tabs.tabsOn = segments.marks;
  for (int i = 0; i < segments.buttons.Count(); ++i) {
    // The index is captured by value because the loop's variable is gone by the time of a click.
    // The controller is captured by reference, which means the component on the segments' node.
    // Tab 0 is Phase1.
    segments.buttons[i]->onClick.Subscribe(tabs, [&tabs, i] { tabs.SelectTab(i); });
    screen.tabButtons.Add(segments.buttons[i]->GetNode());
  }
  tabs.selectEvent = {screen, &MultiSpecialEventsUI::SelectEvent};
  screen.tabs = tabs;
  const auto status = kit::Row(frame, "PhaseStatus", {.gap = kit::kTight});
  status.node.SetSiblingIndex(1);
  screen.phaseStatus = kit::Glyph(status, "Dot", "star", {.size = 32});
  screen.activeColor = kit::ColorOf(kit::Tone::Gold, kit::SurfaceOf(frame));
  screen.inactiveColor = kit::ColorOf(kit::Tone::Muted, kit::SurfaceOf(frame));
  screen.playNowPhase = kit::Heading(status, "Label");
  screen.activePhaseFinished = kit::Caption(status, "Winners");
  // The phase's text goes inside the closed message and shows and hides with it. The AllClosed
  // label is made beside that message, in its parent, so it can show while the message is hidden.
  screen.subscriptionsClosedPhase = kit::Body(screen.subscriptionClosed, "Phase");
  screen.subscriptionsClosedLabel =
      kit::Caption(screen.subscriptionClosed.Parent(), "AllClosed", "SpecialEvent_AllClosed")
          .Hidden()
          .node;
  screen.futurePhase = kit::Column(frame, "FuturePhase").Hidden().node;
  screen.futurePhaseLabel = kit::Body(screen.futurePhase, "Label");
  screen.scrollViewport = frame.FindDescendant("Leaderboard");
}

namespace {

// Returns the card so that the callers can put pictures at its head. The filler is taken as the
// base type, which lets the variant for phases share the layout and the handlers.
Node BuildJoinPopup(Node popup, SpecialEventsJoinPopup& filler) {
  const Node card =
      kit::PopupCard(popup, {.title = "SpecialEvent_JoinTitle",
                             .onClose = {filler, &SpecialEventsJoinPopup::ClosePopup}});
  filler.jackpot = Jackpot(card);
  filler.reel = Reel(card);
  const auto players = kit::Row(card, "Players", {.gap = kit::kTight});
  kit::Glyph(players, "Icon", "people", {.size = 32});
  kit::Number(players, "Count").node.Add<SpecialEventsParticipants>();
  filler.info = kit::Body(card, "Info");
  filler.endInfo = kit::Caption(card, "EndInfo");
  filler.disableOnSpinner =
      kit::Button(card, "Join",
                  {.label = "SpecialEvent_Join",
                   .onClick = {filler, &SpecialEventsJoinPopup::NavigateToSpecialEventsUI}})
          .node;
  filler.joinSpinner = kit::Spinner(card).Hidden().node;
  return card;
}

Node BuildStartedPopup(Node popup, SpecialEventsStartedPopup& filler) {
  const Node card =
      kit::PopupCard(popup, {.title = "SpecialEvent_StartedTitle",
                             .onClose = {filler, &SpecialEventsStartedPopup::ClosePopup}});
  filler.jackpot = Jackpot(card);
  filler.info = kit::Body(card, "Info");
  kit::Button(card, "Play",
              {.label = "SpecialEvent_Play",
               .onClick = {filler, &SpecialEventsStartedPopup::NavigateToSpecialEventsUI}});
  return card;
}

/// The event's own picture, as its button at home shows it, at the head of its invitation.
void EventPicture(Node card, const std::string& art) {
  if (art.empty()) return;
  kit::Picture(card, "Picture", art, kEventPictureSize).node.SetSiblingIndex(0);
}

PhasePictures BuildPhasePictures(Node card) {
  const auto row = kit::Row(card, "PhasePictures", {.gap = kit::kGap});
  row.node.SetSiblingIndex(0);
  return {PhaseIcons(row, "Jackpot", kPhaseJackpots, 120),
          PhaseIcons(row, "Cockade", kPhaseCockades, 96)};
}

Node BuildRulesPopup(Node popup, SpecialEventsRulesPopup& filler) {
  const auto card = kit::PopupCard(popup, {.title = "SpecialEvent_RulesTitle"});
  filler.jackpot = Jackpot(card);
  filler.reel = Reel(card);
  const auto scroll = kit::ScrollList(card, "Scroll", {.gap = kit::kTight});
  scroll.Size(560, 520);
  filler.scroll = scroll;
  // Lines of rules go under the list's content. The function below builds one of them and captures
  // nothing, so it can be called long after this builder has returned.
  filler.ruleContainer = scroll.content;
  filler.rulePrefab = [](Node line) {
    kit::Body(kit::AsColumn(line), "Text", {}, {.align = kit::Align::Left});
  };
  return card;
}

// Builds the winner's block and the loser's in full and hides neither, so the choice is left to
// the filler. The redeem button stands outside both and serves either result.
Node BuildCongratsPopup(Node popup, SpecialEventsCongratsPopup& filler) {
  const Node card =
      kit::PopupCard(popup, {.title = "SpecialEvent_CongratsTitle",
                             .onClose = {filler, &SpecialEventsCongratsPopup::Close}});
  const auto place = [](Node parent) {
    PositionInfo info;
    info.positionNumber = kit::Display(parent, "Position");
    const auto score = kit::Row(parent, "Score", {.gap = kit::kTight});
    kit::Caption(score, "Label", "SpecialEvent_Score");
    info.scores = kit::Number(score, "Value");
    const auto played = kit::Row(parent, "Played", {.gap = kit::kTight});
    kit::Caption(played, "Label", "SpecialEvent_Played");
    info.playedMatches = kit::Number(played, "Value");
    return info;
  };
  filler.loser = kit::Column(card, "Loser", {.gap = kit::kTight}).node;
  filler.loserPosition = place(filler.loser);
  kit::Body(filler.loser, "NoPrize", "SpecialEvent_NoPrize");
  filler.winner = kit::Column(card, "Winner", {.gap = kit::kTight}).node;
  filler.winnerPosition = place(filler.winner);
  const auto prize = kit::Row(filler.winner, "Prize", {.gap = kit::kGap});
  filler.pumpkinCoins = kit::Icon(prize, "CoinsChest", {"🎃", 96}).Hidden().node;
  filler.pumpkinCoinsTokens = kit::Icon(prize, "CoinsTokensChest", {"🎁", 96}).Hidden().node;
  // A row around the amount, so that hiding it takes the icon and the number away together. The
  // popup for phases also uses its parent to find the prize row.
  filler.coinsIcon = kit::Row(prize, "Coins").node;
  filler.coins.rich = AmountOf(filler.coinsIcon, "Amount", "coin");
  filler.tokensIcon = kit::Row(prize, "Tokens").node;
  filler.tokens.rich = AmountOf(filler.tokensIcon, "Amount", "token");
  kit::Button(card, "Redeem",
              {.label = "SpecialEvent_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &SpecialEventsCongratsPopup::RedeemPrize}});
  return card;
}

}  // namespace

void BuildSpecialEventsJoinPopup(Node popup, const std::string& art) {
  EventPicture(BuildJoinPopup(popup, navigation::AddFiller<SpecialEventsJoinPopup>(popup)), art);
}

void BuildMultiSpecialEventsJoinPopup(Node popup, const std::string& art) {
  auto& filler = navigation::AddFiller<MultiSpecialEventsJoinPopup>(popup);
  const Node card = BuildJoinPopup(popup, filler);
  // The phase pictures and the event's picture both claim index 0, so the later call wins: the
  // event's picture ends on top with the phases below it. With empty art the phases stay first.
  filler.pictures = BuildPhasePictures(card);
  EventPicture(card, art);
}

void BuildSpecialEventsStartedPopup(Node popup, const std::string& art) {
  EventPicture(BuildStartedPopup(popup, navigation::AddFiller<SpecialEventsStartedPopup>(popup)),
               art);
}

void BuildMultiSpecialEventsStartedPopup(Node popup, const std::string& art) {
  auto& filler = navigation::AddFiller<MultiSpecialEventsStartedPopup>(popup);
  const Node card = BuildStartedPopup(popup, filler);
  filler.pictures = BuildPhasePictures(card);
  EventPicture(card, art);
}

void BuildSpecialEventsRulesPopup(Node popup) {
  BuildRulesPopup(popup, navigation::AddFiller<SpecialEventsRulesPopup>(popup));
}

void BuildMultiSpecialEventsRulesPopup(Node popup) {
  auto& filler = navigation::AddFiller<MultiSpecialEventsRulesPopup>(popup);
  const Node card = BuildRulesPopup(popup, filler);
  const auto row = kit::Row(card, "PhaseJackpot", {.gap = kit::kGap});
  row.node.SetSiblingIndex(0);
  // Each phase writes its jackpot beside its own picture.
  for (int i = 0; i < kPhases; ++i) {
    // The whole group is hidden, and it is the group that goes into phaseJackpots, so showing it
    // brings its picture and both amounts.
    const auto group = kit::Row(row, Format("Jackpot{0}", i + 1), {.gap = kit::kGap}).Hidden();
    kit::Icon(group, "Picture", {kPhaseJackpots[i], 120});
    const auto amounts = kit::Column(group, "Amounts", {.gap = kit::kTight});
    filler.phaseJackpots.Add(group.node);
    // Empty handles keep these lists as long as the TMP ones, so index i means the same phase in
    // all five lists.
    filler.phasePrizeCoins.Add(Handle<Text>());
    filler.phasePrizeCoinsTMP.Add(AmountOf(amounts, "Coins", "coin"));
    filler.phasePrizeTokens.Add(Handle<Text>());
    filler.phasePrizeTokensTMP.Add(AmountOf(amounts, "Tokens", "token"));
  }
  // The phase's own labels stand in for the event's.
  card.FindDescendant("Jackpot").SetActive(false);
}

void BuildSpecialEventsCongratsPopup(Node popup) {
  BuildCongratsPopup(popup, navigation::AddFiller<SpecialEventsCongratsPopup>(popup));
}

// After the shared popup is built, the phase's jackpot goes to index 0 and the title to index 1,
// which leaves the loser's and winner's blocks under them.
void BuildMultiSpecialEventsCongratsPopup(Node popup) {
  auto& filler = navigation::AddFiller<MultiSpecialEventsCongratsPopup>(popup);
  const Node card = BuildCongratsPopup(popup, filler);
  const auto row = kit::Row(card, "PhaseJackpot", {.gap = kit::kGap});
  row.node.SetSiblingIndex(0);
  filler.phaseJackpots = PhaseIcons(row, "Jackpot", kPhaseJackpots, 120);
  const Node prize = filler.coinsIcon.Parent();  // the prize's row
  // One chest for each phase, by index. The first of both arrays repeats the picture of the plain
  // popup, whose own two chests remain in the same row and start hidden.
  const char* const coinsOnly[kPhases] = {"🎃", "🧺", "🏺"};
  const char* const withTokens[kPhases] = {"🎁", "💝", "🧧"};
  filler.phasePrizeCoinsIcons = PhaseIcons(prize, "PhaseCoinsChest", coinsOnly, 96);
  filler.phasePrizeCoinsTokensIcons = PhaseIcons(prize, "PhaseCoinsTokensChest", withTokens, 96);
  filler.title = kit::Heading(card, "PhaseTitle");
  filler.title->GetNode().SetSiblingIndex(1);
  filler.phaseTitleKeys = {"SpecialEvent_CongratsPhase1", "SpecialEvent_CongratsPhase2",
                           "SpecialEvent_CongratsPhase3"};
}

// The controller is looked up when the button is pressed and not when it is built, and the opening
// is started without waiting for its end.
void BuildSpecialEventHomeButton(Node node, const std::string& art) {
  // The events' own button, with its time chip, as every event's beside it.
  BuildUnifiedSpecialEventHomeButton(
      node, art, {kNoOwner, [] { Shared<SpecialEventsController>().OpenScreen().Forget(); }});
}

}  // namespace tresk::events
