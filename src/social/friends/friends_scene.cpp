/*
 * Builds the node trees of the friends panel, the balloon of a row's actions and the
 * friend-request popup, and registers their builders with navigation along with a home button.
 * Each builder creates nodes, stores them in a component that works with them later, and binds
 * clicks to that component's methods; no friend's data is read here. Within the panel, one
 * FriendListController from the panel's container is shared by the header, the list's delegate and
 * the row that loads more. A component has to exist before the controls that bind to it, so it is
 * added first.
 */
#include "cloud/presence/online_status_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/container.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/friends_scenes.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friend_request_popup.h"
#include "social/friends/friends_home_button.h"
#include "social/friends/friends_panel.h"
#include "social/friends/friends_slots.h"
#include "social/friends/older_friend_widgets.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::social {
namespace {

// Each height is used twice, in the cell's own size and in its template's size. Both places take
// the constant so that the space the list reserves and the cell it builds agree.
constexpr float kRowHeight = 120;
constexpr float kMoreHeight = 110;

// Sets up only what is the same for every friend. The list recycles its cells, so one built row is
// filled with different friends in turn, and anything that depends on the friend belongs in the
// element's Fill and RefreshCellView.
void BuildFriendRow(Node node) {
  auto& row = node.Add<FriendsListEnhancedScrollElement>();
  row.size = kRowHeight;
  // The list is built with a gap of 0, so the space between two friends comes from here: the paper
  // is kTight shorter than the 120 of its row.
  const auto paper = kit::AsListRow(node, {.height = kRowHeight - kit::kTight});
  row.userInfoPanel = ui::OpensProfile(ui::BuildBadge(paper, "Badge", 80));
  // The badge takes the row's spare width, which keeps the status, the balances and the menu
  // button together at the far end.
  kit::place::Grow(row.userInfoPanel->GetNode(), 1);
  row.onlineStatusController = cloud::BuildOnlineStatus(paper);
  const auto currencies = kit::Column(paper, "Currencies", {.gap = 0});
  row.currenciesContainer = currencies;
  row.coinsPanel = kit::Amount(currencies, "Coins", "coin");
  row.tokensPanel = kit::Amount(currencies, "Tokens", "token");
  row.blockedContainer = kit::Tag(paper, "Blocked", "Friends_Blocked", kit::Hue::Red).node;
  // The balances and this tag are alternatives. A new row starts with the balances showing.
  row.blockedContainer.SetActive(false);
  row.contextMenuButton =
      kit::IconButton(paper, "Menu",
                      {.icon = "more",
                       .size = 72,
                       .onClick = {row, &FriendsListEnhancedScrollElement::OpenContextMenu}})
          .node;
}

// Takes the controller as well as the node, unlike BuildFriendRow, because this row has no
// component of its own to hold it. The cell serves as the owner of the click handler.
void BuildMoreRow(Handle<FriendListController> controller, Node node) {
  auto& cell = node.Add<ui::EnhancedScrollerCellViewWithSize>();
  cell.size = kMoreHeight;
  const auto row = kit::AsRow(node);
  kit::SecondaryButton(row, "More",
                       {.label = "Friends_More",
                        .icon = "down",
                        .small = true,
                        .onClick = {cell, [controller] {
                                      // The handle is tested at the click, not at the build, since
                                      // the controller may have gone in between. Nothing here
                                      // waits for the load, so its promise is let go.
                                      if (controller) controller->LoadMoreFriends().Forget();
                                    }}});
}

/// The friends page: the search, the list, and what shows when it is empty.
void BuildFriendsPage(Node panel, const Node& page, Handle<FriendListController> controller,
                      FriendsPanelFiller& header) {
  const auto search = kit::Row(page, "SearchRow");
  const auto field =
      kit::TextField(search, "Search", {.placeholder = "Friends_SearchHint", .limit = 40});
  field.Grow();
  header.searchBar = field;
  // A search can start in two ways, by ending the edit of the field or by pressing the button
  // beside it; both arrive at the header.
  field->onEndEdit.Subscribe(header, &FriendsPanelFiller::OnEndEdit);
  header.searchPlayersButton =
      kit::IconButton(search, "SearchButton",
                      {.icon = "search",
                       .hue = kit::Hue::Green,
                       .size = 78,
                       .onClick = {header, &FriendsPanelFiller::SearchPlayer}})
          .node;
  header.cancelSearchButton =
      kit::IconButton(
          search, "CancelSearch",
          {.icon = "close", .size = 78, .onClick = {header, &FriendsPanelFiller::CancelSearch}})
          .node;
  // No search is running when the page is built, so there is nothing to cancel yet.
  header.cancelSearchButton.SetActive(false);
  navigation::FillSlot<FriendsButton>(FriendsSlot::Search, search, panel);
  header.loginContainer = kit::Caption(page, "LoginHint", "Friends_LoginHint").node;

  // The list and the two empty states, one over the other, in the page's spare room.
  const Node stack = page.AddChild("Stack").Stretch();
  // The list and both empty states fill this node, so its flexible size in both directions decides
  // how much room all three get.
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  const auto list = kit::RecyclingList(stack, "List", {.gap = 0}).Fill();
  auto& data = list.node.Add<FriendListPanelScrollerDelegate>();
  data.controller = controller;
  data.friendTemplate = {
      .cellIdentifier = "FriendRow", .build = BuildFriendRow, .size = kRowHeight};
  // Parent() goes from the empty state up to the glass it was built on. Keeping the glass means
  // that one SetActive hides the backing together with the text; keeping the inner node would
  // leave an empty pane over the list.
  data.noFriends =
      kit::EmptyState(
          kit::Glass(stack, "NoFriends").Fill(), "Empty",
          {.icon = "friends", .title = "Friends_NoFriends_Title", .message = "Friends_NoFriends"})
          .node.Parent();
  data.noSearchResults =
      kit::EmptyState(
          kit::Glass(stack, "NoResults").Fill(), "Empty",
          {.icon = "search", .title = "Friends_NoResults_Title", .message = "Friends_NoResults"})
          .node.Parent();
  // Until the list has data, neither message is known to be true, so both stay hidden.
  data.noFriends.SetActive(false);
  data.noSearchResults.SetActive(false);
  auto& scroller = list.node.Add<FriendListScroller>();
  scroller.scroller = list;
  scroller.friendListScrollerDelegate = data;
  // The identifier differs from "FriendRow" so that a recycled friend's row is not handed out as
  // this one. The lambda carries the controller because a template's build function receives only
  // a node.
  scroller.moreResultsTemplate = {
      .cellIdentifier = "MoreResults",
      .build = [controller](Node node) { BuildMoreRow(controller, node); },
      .size = kMoreHeight};
  // The delegate sits on the list's node, not on the panel's, so it has to be connected for the
  // panel's context to reach its Fill.
  navigation::ConnectFiller(panel, data);
}

void BuildFriendsPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Friends_Title"});
  auto& header = navigation::AddFiller<FriendsPanelFiller>(panel);
  const auto controller = ContainerOf(panel).Resolve<FriendListController>();
  header.friendListController = controller;
  header.conversationManager = ServiceLocator::FriendsConversationsController();

  const auto tabs = kit::Tabs(
      frame, "Tabs", {{"FriendsTab", "Friends_TabFriends"}, {"ChatsTab", "Friends_TabChats"}});
  BuildFriendsPage(panel, tabs.pages[0], controller, header);
  BuildConversationsPage(panel, tabs.pages[1], header);

  // While the friends are switched off, the panel says so in place of its pages.
  const Node notice = kit::EmptyState(kit::Glass(frame, "Maintenance"), "Notice",
                                      {.icon = "warning",
                                       .title = "Friends_Maintenance_Title",
                                       .message = "Friends_Maintenance"})
                          .node.Parent();
  notice.SetActive(false);
  auto& maintenance = panel.Add<FriendsMaintenanceView>();
  // The copy gains the tabs' own node, so with two tabs the list holds three nodes. The handler
  // below captures it by value, as it runs long after this function has returned.
  List<Node> pages = tabs.pages;
  pages.Add(tabs.node);
  maintenance.setAsDeactivated.Subscribe(kNoOwner, [notice](bool off) { notice.SetActive(off); });
  maintenance.setAsActive.Subscribe(kNoOwner, [pages](bool on) {
    // Only false is acted on. Activating every node on true would show both tab pages at once,
    // whichever tab is selected.
    if (!on) {
      for (const Node& page : pages) page.SetActive(false);
    }
  });

  // Built on the frame's screen, not inside a tab page, so it covers the panel whichever tab is
  // open and is not hidden along with the pages.
  const auto reload = kit::Glass(frame.screen, "ReloadScreen");
  reload.Fill(Insets::All(kit::kWide));
  kit::EmptyState(
      reload, "Message",
      {.icon = "refresh", .title = "Friends_Reload_Title", .message = "Friends_Reload"});
  kit::Button(reload, "Reload",
              {.label = "Friends_Reload_Button",
               .icon = "refresh",
               .onClick = {header, &FriendsPanelFiller::ReloadPanel}});
  header.reloadScreen = reload;
  reload.node.SetActive(false);
}

void BuildFriendBalloon(Node panel) {
  const Node paper = ui::BalloonFrame(panel, 420);
  auto& filler = navigation::AddFiller<FriendBalloonContextMenuFiller>(panel);
  filler.friendListController = ContainerOf(panel).Resolve<FriendListController>();
  const auto column = kit::Column(paper, "Actions", {.gap = kit::kTight});
  using Filler = FriendBalloonContextMenuFiller;
  // The lambda captures by reference, which holds because it is called only inside this function.
  // What outlives the function, the handler, gets the filler and the method pointer themselves.
  const auto action = [&](std::string name, const char* label, const char* icon,
                          void (Filler::*what)(), kit::Hue hue = kit::Hue::Blue) {
    return kit::SecondaryButton(
               column, std::move(name),
               {.label = label, .icon = icon, .hue = hue, .small = true, .onClick = {filler, what}})
        .Width(360)
        .node;
  };
  // Every action is built, even those that exclude each other such as add and remove or block and
  // unblock. The filler keeps each node so that it can choose among them for the friend in its
  // context. The column shows them in the order they are built here.
  filler.sendMessageButton = action("Message", "Friends_Message", "chat", &Filler::SendMessage);
  filler.playTresk = action("Play", "Friends_Play", "play", &Filler::PlayTresk, kit::Hue::Green);
  filler.playTreskoneWith =
      action("PlayWith", "Friends_PlayWith", "people", &Filler::PlayTreskoneTeam, kit::Hue::Green);
  filler.playTreskoneAgainst = action("PlayAgainst", "Friends_PlayAgainst", "four_people",
                                      &Filler::PlayTreskoneOpponent, kit::Hue::Green);
  filler.addFriend =
      action("Add", "Friends_Add", "add_person", &Filler::AddFriend, kit::Hue::Green);
  filler.friendAdded = kit::Tag(column, "Added", "Friends_Added", kit::Hue::Grey).node;
  navigation::FillSlot<FriendsButton>(FriendsSlot::Balloon, column, panel);
  // What ends a friendship stands apart, last, after what the friends do together.
  filler.removeFriend =
      action("Remove", "Friends_Remove", "minus", &Filler::RemoveFriend, kit::Hue::Red);
  filler.block = action("Block", "Friends_Block", "block", &Filler::Block, kit::Hue::Red);
  filler.unblock = action("Unblock", "Friends_Unblock", "unlock", &Filler::Unblock);
}

void BuildFriendRequestPopup(Node popup) {
  auto& filler = navigation::AddFiller<TreskFriendRequestPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FriendRequest_Title"});
  filler.userInfoPanel = ui::BuildBadge(card, "Requester", 96);
  kit::Body(card, "Message", "FriendRequest_Body");
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  const auto decline = kit::SecondaryButton(
      buttons, "Decline",
      {.label = "Decline",
       .hue = kit::Hue::Red,
       .onClick = {filler, &TreskFriendRequestPopupFiller::DeclineFriendRequest}});
  kit::WaitsOn(decline);
  filler.declineButton = decline.node;
  const auto accept =
      kit::Button(buttons, "Accept",
                  {.label = "Accept",
                   .icon = "check",
                   .onClick = {filler, &TreskFriendRequestPopupFiller::AcceptFriendRequest}});
  kit::WaitsOn(accept);
  filler.acceptButton = accept.node;
}

}  // namespace

// Only the friends screen names a context provider. The balloon's context, a
// FriendBalloonPanelContext, describes one particular player and so has to come from whoever opens
// it.
void InstallFriendsScreens(AppBuilder& app) {
  navigation::AddPopup(app, kFriendRequestPopup, BuildFriendRequestPopup);
  navigation::AddScreen(app, kFriendsPanel, BuildFriendsPanel,
                        {.provider = navigation::ProviderOf<FriendsAggregateContextProvider>()});
  navigation::AddPopup(app, kFriendBalloonPanel, BuildFriendBalloon);
  // After the inbox.
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Bottom, .order = 20, .build = BuildFriendsButton});
}

}  // namespace tresk::social
