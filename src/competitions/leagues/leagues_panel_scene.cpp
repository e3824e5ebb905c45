/*
 * Assembles in code the node trees of the leagues' screens: the panel with its group page and
 * rules page, the button on home and the badge of points gained. The builders add the components,
 * hand them the texts, icons and containers that they work on, and bind taps to their methods;
 * figures and names are not written here. `BuildLeaguesMultiPanel` is the way in to both pages,
 * and each page gets its own hidden copy of the tutorial. Crests and names that stand for a given
 * league have `useCurrentLeague` off and `deferInstantiation` on, so they wait until a league is
 * set.
 */
#include "competitions/leagues/league_conditions.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/leagues_panel.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "competitions/round_tournament/round_tournament.h"
#include "navigation/panels/multi_panel.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::competitions {
namespace {

// Sizes the crest at the head of the group page only. The other crests give their sizes in place,
// so a change here leaves the tutorial's 132 as it is.
constexpr float kCrestSize = 132;

/// The crest of a league that the row sets, with its name and chest.
void BuildLeagueInfoRow(Node node) {
  auto& element = node.Add<LeagueInfoElement>();
  const auto row = kit::AsListRow(node, {.height = 124});
  const auto crest = kit::Area(row, "Crest", {96, 96});
  element.crest = crest.node.Add<LeagueCrestInstantiator>();
  // The row stands for a league of its own, so the crest must neither follow the player's league
  // nor build itself before the row's league is known. The name and the chest below need the same
  // pair of flags.
  element.crest->useCurrentLeague = false;
  element.crest->deferInstantiation = true;
  const auto name = kit::Heading(row, "Name", {}, {.align = kit::Align::Left}).Grow();
  element.leagueName = name.node.Add<LeagueNameText>();
  element.leagueName->tmp = name;
  element.leagueName->useCurrentLeague = false;
  element.leagueName->deferInstantiation = true;
  element.leagueName->fullLeagueName = true;
  const auto chest = kit::Icon(row, "Chest", {.size = 88});
  element.chest = chest.node.Add<LeagueChestPreview>();
  element.chest->img = chest;
  element.chest->useCurrentLeague = false;
  element.chest->deferInstantiation = true;
}

// Serves as the `build` function of the champions' strip, so it lays out a cell without knowing
// its league: crest and name stay deferred until one is set.
void BuildChampionCrest(Node node) {
  auto& cell = node.Add<LeagueChampionElement>();
  const auto column = kit::AsColumn(node, {.gap = 0});
  const auto crest = kit::Area(column, "Crest", {112, 112});
  auto& image = crest.node.Add<LeagueCrestInstantiator>();
  image.useCurrentLeague = false;
  image.deferInstantiation = true;
  image.isButton = true;
  // The crest takes the tap, but the handler is bound to the cell that it belongs to.
  image.onClick = {cell, &LeagueChampionElement::LeagueCrestClicked};
  cell.crest = image;
  cell.current = kit::Glyph(crest, "Current", "star", {.size = 32, .tone = kit::Tone::Gold})
                     .At(anchor::kTopRight)
                     .node;
  const auto name = kit::Caption(column, "Name", {}, {.oneLine = true});
  auto& text = name.node.Add<LeagueNameText>();
  text.tmp = name;
  text.useCurrentLeague = false;
  text.deferInstantiation = true;
  cell.leagueName = text;
}

/// The leagues' first visit's explanation over the page, from the lowest league's frame to the
/// highest's and its chest; a tap anywhere closes it.
Handle<LeagueTutorial> BuildLeagueTutorial(Node screen) {
  // Both pages call this as their last step, so the cover is added after the page's own content.
  const auto cover = kit::Layer(screen, "LeagueTutorial").Fill();
  auto& tutorial = cover.node.Add<LeagueTutorial>();
  tutorial.target = cover.node;
  // `Close` is a member of the base class, so the action is bound through a reference to that
  // base.
  navigation::ShowOnce& once = tutorial;
  const Action<> close{once, &navigation::ShowOnce::Close};
  kit::Tappable(kit::Dimmer(cover).node, close);
  const auto card = kit::Card(cover, "Card", {.gap = kit::kGap}).Width(600).At(anchor::kCenter);
  // The card covers part of the dimmer, so it needs the same action for a tap on it to close the
  // tutorial.
  kit::Tappable(card.node, close);
  kit::Title(card, "Title", "Leagues_Tutorial_Title");
  const auto ladder = kit::Row(card, "Ladder", {.gap = kit::kTight});
  // Each frame holds its league's crest: as far down the ladder as it goes, and as far up.
  const auto framed = [&](const char* slot, const char* name, int delta) {
    // The frame fills the 200 square and the crest of 132 is centred in it, which leaves (200 -
    // 132) / 2 = 34 on each side. The frame's node is returned, not the crest's.
    const auto area = kit::Area(ladder, slot, {200, 200});
    const Node frame = kit::Layer(area, name).Fill().node;
    kit::Area(area, "Crest", {132, 132})
        .At(anchor::kCenter)
        .node.Add<LeagueCrestInstantiator>()
        .currentLeagueDelta = delta;
    return frame;
  };
  // The deltas count from the player's league. From league 3, say, 1000 asks for league 1003,
  // which relies on the crest to stop at the end of the ladder.
  tutorial.leagueFrameContainerStart = framed("Lowest", "Start", -1000);
  kit::Glyph(ladder, "Climb", "right", {.size = 56, .tone = kit::Tone::Good});
  tutorial.leagueFrameContainerEnd = framed("Highest", "End", 1000);
  tutorial.chestContainer = kit::Icon(card, "Chest", {.size = 160});
  kit::Body(card, "Text", "Leagues_Tutorial_Text");
  kit::Caption(card, "Tap", "Leagues_Tutorial_Tap");
  // Without this line the explanation would lie over the page from the moment it is built.
  cover.node.SetActive(false);
  return tutorial;
}

// The filler is added first, because the buttons further down bind to its methods and the texts
// are stored in its handles.
void BuildGroupPage(Node page) {
  auto& filler = navigation::AddFiller<LeaguesPanelFiller>(page);
  const auto frame = kit::PanelFrame(page, {.title = "Leagues_Title"});
  frame.screen.Add<ui::NewContainerManager>();
  const auto head = kit::Card(frame, "Head", {.gap = kit::kTight});
  const auto league = kit::Row(head, "League");
  // Keeps the defaults of `useCurrentLeague` and `deferInstantiation`, which the rows and cells
  // above switch, since this crest is for the player's own league. The name beside it does the
  // same.
  auto& crest =
      kit::Area(league, "Crest", {kCrestSize, kCrestSize}).node.Add<LeagueCrestInstantiator>();
  (void)crest;
  const auto names = kit::Column(league, "Names", {.gap = 4}).Grow();
  const auto name = kit::Title(names, "LeagueName", {}, {.align = kit::Align::Left});
  auto& leagueName = name.node.Add<LeagueNameText>();
  leagueName.tmp = name;
  leagueName.fullLeagueName = true;
  const auto dates = kit::Row(names, "Dates", {.gap = kit::kTight});
  kit::Glyph(dates, "Calendar", "calendar", {.size = 32});
  // Dates and rounds are made without a text key; the filler holds the texts to be written.
  filler.dates = kit::Body(dates, "Text", {}, {.align = kit::Align::Left}).Grow();
  filler.roundsPlayedInLeague = kit::Caption(names, "Rounds", {}, {.align = kit::Align::Left});
  kit::IconButton(
      league, "Rules",
      {.icon = "info", .size = 72, .onClick = {filler, &LeaguesPanelFiller::OpenRules}});

  const auto boosters = kit::Row(head, "Boosters", {.gap = kit::kTight, .even = true});
  const auto guarantee =
      kit::Button(boosters, "Guarantee",
                  {.label = "LeagueBooster_Guarantee",
                   .icon = "shield",
                   .hue = kit::Hue::Blue,
                   .small = true,
                   .onClick = {filler, &LeaguesPanelFiller::OnGuaranteeClicked}});
  const auto promotion =
      kit::Button(boosters, "Promotion",
                  {.label = "LeagueBooster_Promotion",
                   .icon = "up",
                   .hue = kit::Hue::Gold,
                   .small = true,
                   .onClick = {filler, &LeaguesPanelFiller::OnPromotionClicked}});
  // The hint is the one node in the list for the enabled state; this page puts none in the list
  // for the other state.
  filler.boosterPopupEnabled = {kit::Caption(head, "BoosterHint", "LeagueBooster_Hint").node};
  filler.boosterPopupDisabled = {};
  (void)guarantee;
  (void)promotion;

  // The order of this list sets the indices used below: 0 for the group, 1 for the champions, 2
  // for the round tournament. Moving a tab means changing the `tabs.pages` indices and the test
  // for 2 in the handler as well.
  const auto tabs = kit::Tabs(frame, "Tabs",
                              {{.name = "Group", .label = "Leagues_Tab_Group"},
                               {.name = "Champions", .label = "Leagues_Tab_Champions"},
                               {.name = "Round", .label = "Leagues_Tab_RoundTournament"}});
  kit::place::Grow(tabs.pages[0], 1);
  filler.leaderboard = BuildLeagueLeaderboard(tabs.pages[0], true);

  const auto champions = tabs.pages[1];
  kit::Body(champions, "Hint", "Leagues_ChampionsHint");
  // The height of 150 has to hold the crest's 112 and the caption under it, which leaves 38 for
  // the name.
  const auto strip =
      kit::RecyclingList(champions, "Crests", {.horizontal = true, .gap = kit::kGap}).Height(150);
  auto& crests = strip.node.Add<LeagueChampionsCrestsScroller>();
  crests.scroller = strip;
  crests.cell = {.cellIdentifier = "LeagueCrest", .build = BuildChampionCrest, .size = 132};

  auto& round = BuildRoundTournamentTab(tabs.pages[2]);
  filler.roundTournament = round;
  // The tab's dates, its place in the list and its first visit's explanation, when it is chosen.
  tabs->OnTabChanged.Subscribe(round, [tab = Handle<RoundTournamentFiller>(round)](int index) {
    // Leaves at once for the other tabs, and when the handle no longer leads to a filler, since
    // the subscription holds a handle and not a reference.
    if (index != 2 || !tab) return;
    tab->TabSelected();
    tab->ShowRoundTournamentTutorial();
  });
  filler.tutorial = BuildLeagueTutorial(frame.screen);
}

// Puts two bodies in one scroll list, `info` with the rules and `noMatches` with the introduction
// and the ladder, and gives the filler the node of each. Both are left active here; the choice
// between them is not made in this builder.
void BuildRulesPage(Node page) {
  auto& filler = navigation::AddFiller<LeaguesInfoPanelFiller>(page);
  const auto frame = kit::PanelFrame(
      page, {.title = "Leagues_Title", .onBack = {filler, &LeaguesInfoPanelFiller::ExitPane}});
  frame.screen.Add<ui::NewContainerManager>();
  const auto scroll = kit::ScrollList(frame, "Rules", {.gap = kit::kGap}).Grow();

  const auto info = kit::Column(scroll, "Info", {.gap = kit::kGap});
  filler.info = info.node;
  // Writes through pointers to the filler's handles, one card for each rule. The order of this
  // list is the order of the cards on the page.
  for (auto* rule :
       {&filler.dateRule, &filler.infoRule, &filler.playersRule, &filler.prizesRule,
        &filler.scoreRule, &filler.tablesRule, &filler.boosterRule, &filler.grantedRule}) {
    const auto card = kit::Card(info, "Rule");
    *rule = kit::Body(card, "Text", {}, {.align = kit::Align::Left});
  }

  const auto none = kit::Column(scroll, "NoMatches", {.gap = kit::kGap});
  filler.noMatches = none.node;
  const auto intro = kit::Card(none, "Intro", {.gap = kit::kTight});
  kit::Title(intro, "Title", "Leagues_NoMatches_Title");
  kit::Body(intro, "Text", "Leagues_NoMatches");
  // A text of its own is needed, since `tablesRule` lies in the other column.
  filler.tablesRule2 = kit::Caption(intro, "Tables");
  kit::Button(intro, "PlayNow",
              {.label = "Leagues_PlayNow", .onClick = {filler, &LeaguesInfoPanelFiller::PlayNow}});
  const auto ladder = kit::Column(none, "Leagues", {.gap = kit::kTight});
  // The rows are not built here: the filler gets the empty column and the function that builds one
  // row, so this layout does not fix the number of leagues.
  filler.leagueElementContainer = ladder.node;
  filler.leagueInfoPrefab = BuildLeagueInfoRow;

  // Hangs on the screen and not in the scroll list, so it covers the page wherever the list is
  // scrolled. Unlike the tutorial's, its dimmer has no tap action, so a tap beside the card does
  // not close it.
  const auto cover = kit::Layer(frame.screen, "ReloadOverlay").Fill();
  kit::Dimmer(cover);
  const auto overlay = kit::Card(cover, "Card", {.gap = kit::kGap}).Width(560).At(anchor::kCenter);
  filler.reloadOverlay = cover.node;
  kit::Body(overlay, "Text", "Leagues_LoadError");
  filler.reloadSpinner = kit::Spinner(overlay, "Spinner").node;
  filler.reloadButton = kit::Button(overlay, "Reload",
                                    {.label = "Leagues_Reload",
                                     .icon = "refresh",
                                     .onClick = {filler, &LeaguesInfoPanelFiller::ReloadContext}})
                            .node;
  cover.node.SetActive(false);
  filler.tutorial = BuildLeagueTutorial(frame.screen);
}

}  // namespace

// Both pages are built as children of one panel, under the names that the controller's header
// gives them, before they are listed in `managedPanels`.
void BuildLeaguesMultiPanel(Node panel) {
  auto& multi = panel.Add<navigation::MultiPanel>();
  const Node group = panel.AddChild(kLeaguesPanel);
  BuildGroupPage(group);
  const Node rules = panel.AddChild(kLeaguesInfoPanel);
  BuildRulesPage(rules);
  multi.managedPanels = {navigation::PanelOf(group), navigation::PanelOf(rules)};
  // No reminder's banner lies over the rules while they are read.
  navigation::PanelOf(rules).panelGroups.Add("rules");
}

// The filler sits on the outer holder and the button is a child, so the button can be switched off
// while the filler's own node stays active.
void BuildLeagueHomeButton(Node place) {
  const Node holder = place.AddChild("LeagueHome");
  auto& filler = holder.Add<Home_LeagueButtonFiller>();
  kit::AsColumn(holder, {.gap = 0});
  const Node node = holder.AddChild("LeagueButton");
  filler.button = node;
  const auto column = kit::AsColumn(node, {.gap = 0});
  const auto crest = kit::Area(column, "Crest", {112, 112});
  crest.node.Add<LeagueCrestInstantiator>();
  // Both arrows take the same corner of the crest and would overlap, so no more than one of them
  // should be shown.
  filler.promotionUp = kit::Glyph(crest, "Up", "up", {.size = 40, .tone = kit::Tone::Good})
                           .At(anchor::kTopRight)
                           .node;
  filler.promotionDown = kit::Glyph(crest, "Down", "down", {.size = 40, .tone = kit::Tone::Bad})
                             .At(anchor::kTopRight)
                             .node;
  // The place in the group, or, while the leagues rest, that they do: the button then opens
  // nothing.
  const auto standing = kit::Column(column, "Place", {.gap = 0});
  // A literal dash, not a localization key, stands here until a rank is written.
  const auto rank = kit::Tag(standing, "RankLabel", kit::Literal("-"), kit::Hue::Gold);
  filler.rankLabel = rank;
  filler.rankTag = rank.node;
  const auto noRank = kit::Tag(standing, "NoRank", "Leagues_HomeNoRank", kit::Hue::Green);
  filler.noRankLabel = noRank;
  filler.noRankTag = noRank.node;
  const auto resting = kit::Tag(column, "Maintenance", "Leagues_HomeMaintenance", kit::Hue::Gold);
  resting.node.SetActive(false);
  // Gets the two faces of the button. The rank and no-rank tags both lie within `standing`, so
  // switching that node off hides them together.
  auto& maintenance = node.Add<LeagueMaintenanceView>();
  maintenance.button = kit::Tappable(node, navigation::Opens(kLeaguesMultiPanel));
  maintenance.defaultObj = standing.node;
  maintenance.alternativeObj = resting.node;
}

// The filler goes on the parent because the badge starts inactive: a component on the badge itself
// would be switched off with it.
void BuildLeaguePointsBadge(Node parent) {
  auto& filler = parent.Add<LeaguePointsAnimationFiller>();
  const auto badge = kit::Glass(parent, "LeaguePoints", {.padding = Insets::Symmetric(16, 6)});
  const auto row = kit::Row(badge, "Row", {.gap = kit::kTight});
  kit::Caption(row, "Label", "Leagues_PointsGained");
  filler.valueField = kit::Number(row, "Value");
  filler.animator = kit::Pop(badge.node);
  filler.badge = badge.node;
  badge.node.SetActive(false);
}

}  // namespace tresk::competitions
