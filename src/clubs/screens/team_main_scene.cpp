/*
 * Builds the club panel's node tree once and wires it to the fillers and controllers that run it.
 * Each of the four pages starts hidden and carries a TeamTabPanel, which its tab button opens.
 * Pages, names, buttons and marks are matched by index, and the finished tabs are handed to the
 * panel's filler, which decides on each fill what to show. Parts that depend on the player or on
 * search results are built inactive and wait for their filler to switch them on.
 */
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/chat/team_chat_panel.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/club_slots.h"
#include "clubs/screens/team_main_panel.h"
#include "clubs/screens/team_notifications_list.h"
#include "clubs/screens/team_search.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "navigation/tutorials/show_once.h"
#include "platform/engine/controls/input_field.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::clubs {
namespace {

// Hidden from the start because TeamTabPanel::Select is what activates the node; a page built
// visible would show beneath the selected one until its tab was deselected.
kit::Box Page(Node parent, const std::string& name) {
  return kit::Column(parent, name + "Page", {.align = anchor::kTop}).Grow().Hidden();
}

// The id is what the page reports to analytics when it is entered. A caller that sets no
// contextProvider gets OnEnter at once with a null context, so its handler must not read the
// argument.
TeamTabPanel& PageOf(const kit::Box& page, std::string id) {
  auto& panel = page.node.Add<TeamTabPanel>();
  panel.id = std::move(id);
  return panel;
}

void BuildSuggestionPage(const kit::Box& page) {
  auto& filler = page.node.Add<TeamSearchFiller>();
  filler.updateSource = Shared<TeamSearchController>();
  filler.onContextUpdated.Subscribe(filler, &TeamSearchFiller::UpdateFill);
  // The filler only announces a query and an order, and the controller runs the search. Nothing
  // waits for it here; as the controller is also the filler's updateSource, the page follows it
  // through onContextUpdated.
  filler.onTeamsSearch.Subscribe(
      filler, [](const Optional<std::string>& query, const Optional<std::string>& sort) {
        Shared<TeamSearchController>().SearchTeams(query, sort).Forget();
      });
  PageOf(page, "team_suggestion")
      .OnEnter.Subscribe(filler, [&filler](Ref<navigation::IPanelContext>) { filler.Enter(); });
  const auto search = kit::Row(page, "SearchRow");
  const auto field =
      kit::TextField(search, "Search", {.placeholder = "Teams_SearchHint", .limit = 16});
  field.Grow();
  filler.inputField = field;
  // Ending the edit and pressing the search button lead to the same Search call.
  field->onEndEdit.Subscribe(filler, [&filler] { filler.Search(); });
  kit::IconButton(search, "SearchButton",
                  {.icon = "search",
                   .hue = kit::Hue::Green,
                   .size = 78,
                   .onClick = {filler, &TeamSearchFiller::Search}});
  filler.cancelSearchButton =
      kit::IconButton(
          search, "CancelSearch",
          {.icon = "close", .size = 78, .onClick = {filler, &TeamSearchFiller::CancelSearch}})
          .node;
  filler.cancelSearchButton.SetActive(false);
  filler.resultsHeader = kit::Heading(page, "Heading", "Teams_SearchSuggestions");
  const auto sorting = kit::Segments(
      page, "Sort", {{"ByName", "Teams_SortByName"}, {"ByMembers", "Teams_SortByMembers"}});
  filler.sortingRow = sorting.node;
  // Runs parallel to the two segments above: index 0 pairs ByName with "Name", index 1 pairs
  // ByMembers with kMembers. A new order needs an entry in both lists at the same position.
  const List<std::string> orders = {"Name", TeamSearchController::kMembers};
  for (int index = 0; index < orders.Count(); ++index) {
    filler.sortingOptions.Add(sorting.buttons[index]);
    filler.sortingMarks.Add(sorting.marks[index]);
    // The order is captured by copy, since the list is local and the clicks come after this
    // function has returned.
    sorting.buttons[index]->onClick.Subscribe(
        filler, [&filler, order = orders[index]] { filler.SelectOrder(order); });
  }
  filler.sortingValues = orders;
  filler.sortingRow.SetActive(false);
  auto& teams = page.node.Add<TeamListScroller>();
  filler.scroller = teams;
  const auto list = kit::ScrollList(page, "Teams", {.gap = 8});
  teams.list = list;
  filler.results = list.node;
  // The button is built inside the scroll list, so teams.list must be assigned before this.
  teams.loadMore = kit::Button(teams.list, "LoadMore",
                               {.label = "Teams_MoreResults",
                                .hue = kit::Hue::Blue,
                                .onClick = {filler, &TeamSearchFiller::LoadMore}})
                       .node;
  teams.loadMore.SetActive(false);
  const auto empty = kit::EmptyState(
      kit::Glass(page, "Nothing"), "Empty",
      {.icon = "search", .title = "Teams_NoTeamsFound", .message = "Teams_NoTeamsFoundMessage"});
  // The parent is the glass pane around the message, so hiding it leaves no empty pane behind. The
  // requests page does the same.
  filler.noResults = empty.node.Parent();
  filler.noResults.SetActive(false);
  kit::Button(page, "Create",
              {.label = "Teams_Create",
               .icon = "plus",
               .hue = kit::Hue::Gold,
               .onClick = navigation::Opens(kTeamEditorPanel)});
}

void BuildRequestsPage(const kit::Box& page) {
  auto& filler = page.node.Add<TeamNotificationsFiller>();
  auto& tab = PageOf(page, "team_notifications");
  tab.contextProvider = Shared<TeamNotificationsController>();
  // The first context and every later update go to the same handler, so the list is filled one way
  // whether the page has just opened or is already showing.
  tab.OnEnter.Subscribe(filler, &TeamNotificationsFiller::PanelEnterHandler);
  tab.onContextUpdate.Subscribe(filler, &TeamNotificationsFiller::PanelEnterHandler);
  kit::Heading(page, "Heading", "Teams_JoinRequests");
  auto& scroller = page.node.Add<TeamNotificationsScroller>();
  filler.notificationsScroller = scroller;
  const auto list = kit::ScrollList(page, "Requests", {.gap = 8});
  scroller.scrollerElement = list;
  filler.notifications = list.node;
  const auto empty = kit::EmptyState(
      kit::Glass(page, "Nothing"), "Empty",
      {.icon = "mail", .title = "Teams_NoRequests", .message = "Teams_NoRequestsMessage"});
  filler.noNotifications = empty.node.Parent();
  filler.noNotifications.SetActive(false);
}

void BuildOwnPage(const kit::Box& page) {
  // Comes first because it puts the TeamChatPage on the node, which the next line fetches and
  // dereferences.
  BuildTeamChat(page);
  auto& chat = *page.node.Get<TeamChatPage>();
  PageOf(page, "team_chat").OnEnter.Subscribe(chat, [&chat](Ref<navigation::IPanelContext>) {
    chat.Enter();
  });
}

void BuildDivisionsPage(const kit::Box& page, Node panel) {
  // The returned panel needs no handlers, but it must exist: BuildTeamMainPanel looks it up on the
  // page, and without it the tab would open nothing.
  PageOf(page, "team_divisions");
  navigation::FillSlot<ClubButton>(ClubSlot::Divisions, page, panel);
  // A feature that fills the slot takes the whole page; the notice below is built only when none
  // does.
  if (navigation::SlotUsed<ClubButton>(ClubSlot::Divisions)) return;
  kit::EmptyState(
      kit::Glass(page, "Soon"), "Empty",
      {.icon = "trophy", .title = "Teams_TabDivisions", .message = "Teams_DivisionsSoon"});
}

}  // namespace

/// What the clubs offer, once, over the panel: it closes with its button.
Handle<navigation::ShowOnce> BuildOlderTutorial(const Node& screen) {
  const auto tutorial = kit::Layer(screen, "TeamTutorial");
  auto& once = tutorial.node.Add<navigation::ShowOnce>();
  once.prefsKey = "Team_Tutorial_Old_{0}";
  once.formatUserId = true;
  // The target is the whole layer, so the dimmer and the card appear and go together.
  once.target = tutorial.node;
  kit::Dimmer(tutorial);
  const auto card = kit::Card(tutorial, "Card", {.gap = 16}).Width(600).At(anchor::kCenter);
  kit::Heading(card, "Title", "Teams_TutorialTitle");
  kit::Glyph(card, "Icon", "people", {.size = 120});
  for (const char* line :
       {"Teams_TutorialChat", "Teams_TutorialChallenge", "Teams_TutorialDonate"}) {
    // The localization key serves both as the node's name and as its text.
    kit::Body(card, line, line);
  }
  // The reference stays valid after this function returns, because the component belongs to the
  // tutorial's node and not to this scope. The back button event below closes the card by the same
  // method.
  kit::Button(card, "Ok",
              {.label = "Teams_TutorialOk", .onClick = {once, [&once] { once.Close(); }}});
  tutorial.node.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(
      once, &navigation::ShowOnce::Close);
  // Stays down until CustomFill calls WaitAndShow, which it does only when OlderTutorialApplies.
  tutorial.node.SetActive(false);
  return once;
}

void BuildTeamMainPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Teams_Title"});
  // The club's tools and the wars' buttons fill a narrow bar; the tabs name the page.
  if (frame.title) kit::HideWhenCut(*frame.title);
  // The chat's field stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  auto& filler = navigation::AddFiller<TeamMainFiller>(panel);
  filler.screen = frame.screen;
  filler.updateSource = Shared<TeamMainController>();
  // The order here must match the builders and names below. The filler also saves the chosen tab
  // by this index, so moving a segment would make a stored 1 open something other than the club.
  const auto tabs = kit::Segments(frame, "Tabs",
                                  {{"Requests", "Teams_TabRequests"},
                                   {"Club", "Teams_TabClub"},
                                   {"Divisions", "Teams_TabDivisions"},
                                   {"Suggestions", "Teams_TabSuggestions"}});
  // The divisions builder also needs the panel, so a lambda gives it the same signature as the
  // others.
  const std::vector<std::function<void(const kit::Box&)>> builders = {
      BuildRequestsPage, BuildOwnPage,
      [panel](const kit::Box& page) { BuildDivisionsPage(page, panel); }, BuildSuggestionPage};
  const std::vector<std::string> names = {"Requests", "Club", "Divisions", "Suggestions"};
  for (std::size_t i = 0; i < builders.size(); ++i) {
    const auto page = Page(frame, names[i]);
    builders[i](page);
    auto& tab = tabs.buttons[i]->GetNode().Add<TeamTab>();
    // Must follow the builder, which adds the TeamTabPanel through PageOf. For index 1 this ties
    // the Club button to ClubPage and its chat.
    tab.tabPanel = page.node.Get<TeamTabPanel>();
    tab.selectedImage = tabs.marks[i];
    tabs.buttons[i]->onClick.Subscribe(tab, &TeamTab::Select);
    filler.teamTabs.push_back(tab);
  }
  // These name the same tabs as the list, so the filler can show or hide them by role while it
  // still stores plain indexes.
  filler.tabNotifications = filler.teamTabs[0];
  filler.tabTeamChat = filler.teamTabs[1];
  filler.tabTeamDivisions = filler.teamTabs[2];
  filler.tabTeamSuggestion = filler.teamTabs[3];
  const auto news = kit::Badge(tabs.buttons[0]->GetNode(), "News", kit::Literal("!"));
  // The badge is the node that HighLight switches. It starts hidden, and a fill shows it when
  // requests are unread and another tab is the remembered one.
  filler.tabNotifications->highlightedImage = news.node;
  tabs.buttons[0]->GetNode().Add<TeamMainNotificationTab>().newNotifications = news.node;
  news.node.SetActive(false);
  // The divisions' tab shows once a feature fills its page.
  filler.tabTeamDivisions->GetNode().SetActive(
      navigation::SlotUsed<ClubButton>(ClubSlot::Divisions));
  // The club's tools, the toolbar slot and the donate button are added to the bar in this order.
  BuildTeamTools(frame.bar, panel);
  navigation::FillSlot<ClubButton>(ClubSlot::Toolbar, frame.bar, panel);
  // The club's donate button, for members, among the club's tools.
  auto& donate = panel.Add<TokenDonationClick>();
  filler.donateButton =
      kit::IconButton(
          frame.bar, "Donate",
          {.icon = "gift", .size = 72, .onClick = {donate, &TokenDonationClick::OnClick}})
          .node;
  // Hidden until a fill finds that the player has a club, so it does not flash up for others.
  filler.donateButton.SetActive(false);
  filler.tutorialOld = BuildOlderTutorial(frame.screen);
}

}  // namespace tresk::clubs
