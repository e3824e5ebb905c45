/*
 * Builds the club chat page as a tree of nodes: the header, the message of the day, the filters,
 * the list and the input row. BuildTeamChat adds the page's components and hands them the nodes
 * they fill later, so the builders only lay out and wire, while fillers and cells put in the
 * content. Each kind of message has a builder that the list holds as a template under an
 * identifier. The identifier must match what a message gives as its prefab, since TeamChatScroller
 * finds the template by it. The components work on shared controllers, handed over as their update
 * sources.
 */
#include "backend/socket/connection_notice.h"
#include "chat/emoji/animated_emoji.h"
#include "chat/packs/chat_views.h"
#include "chat/table/game_chat_ui.h"
#include "chat/widgets/chat_pieces.h"
#include "clubs/chat/chat_line_emoji.h"
#include "clubs/chat/team_chat_lines.h"
#include "clubs/chat/team_chat_panel.h"
#include "clubs/chat/team_chat_requests.h"
#include "clubs/chat/team_chat_scroller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/club_slots.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/registry.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/lists/list_companions.h"
#include "ui/lists/list_sources.h"

namespace tresk::clubs {
namespace {

/// A member's message: the badge, name and grade over a bubble, or an emoji, and its time.
void BuildTextCell(Node node, bool mine) {
  // The cell keeps handles to the pieces of the line and builds nothing itself; its Fill, FakeFill
  // and Clear work through them. A piece left unassigned here would stay blank, because those
  // methods skip empty handles.
  auto& cell = node.Add<TeamChatMessageListElement>();
  const auto line = BuildChatLine(node, mine);
  cell.contentRectTransform = line.content;
  cell.userInfo = line.badge;
  cell.userName = line.senderName;
  cell.gradeIcon = line.gradeIcon;
  // The head goes away when the older neighbour is a chat message of the same sender, so a run of
  // messages shows it once. The cell's height depends on it, which is why measuring hides it as
  // well.
  cell.disableForContinuation = {line.head};
  cell.bubble = line.bubble;
  cell.message = line.message;
  cell.emoji = line.emoji;
  // The club's emoji fill their place, as large as in a private conversation, and play their
  // sheets of frames.
  line.emoji->scaleMode = chat::EmojiScaleMode::Normal;
  line.emoji->playsSheets = true;
  cell.dateSent = line.time;
}

/// A line in the middle of the list, on glass.
kit::Box LineCard(Node node, float height) {
  // The padding of 4 above and below is what the glass gives up in height: a cell of 100 holds a
  // glass of 92. Change the 4 and the 8 below together, or the card no longer fits the height that
  // the list reserves.
  const auto line = kit::Column(node, "Line", {.padding = Insets::Symmetric(kit::kWide, 4)});
  line.Fill();
  const auto glass = kit::Glass(line, "Glass", {.gap = kit::kTight, .padding = Insets::All(8)});
  glass.Height(height - 8);
  return glass;
}

// Lays out both sides of a challenge, the other member's badge on the left and the player's own on
// the right. Fill shows one side with its pointer and hides the other, so the same template serves
// challenges sent and received.
void BuildChallengeCell(Node node) {
  auto& cell = node.Add<TeamChatChallengeListElement>();
  const auto card = LineCard(node, cell.cellHeightPortrait);
  // The pointers touch their badges and keep the sentence at their own distance.
  const auto who = kit::Row(card, "Who", {.gap = 0});
  cell.userInfoOther = BuildChatBadge(who, "Other");
  cell.arrowOther = BuildBadgePointer(who, "ArrowOther", true);
  cell.message = kit::Body(who, "Message", {}, {.align = kit::Align::Left, .oneLine = true});
  // The sentence takes the room left between the badges, and so pushes the player's own badge to
  // the far edge.
  kit::place::Grow(cell.message->GetNode(), 1);
  cell.arrowMe = BuildBadgePointer(who, "ArrowMe", false);
  cell.userInfoMe = BuildChatBadge(who, "Me");
  const auto rules = kit::Row(card, "Rules", {.gap = kit::kWide});
  cell.matchMode = kit::Caption(rules, "Mode");
  cell.matchType = kit::Caption(rules, "Type");
  cell.tableName = kit::Caption(rules, "Table");
  const auto variants = kit::Row(rules, "Variants", {.gap = kit::kTight});
  cell.asso = kit::Glyph(variants, "Asso", "cards", {.size = 32});
  cell.rebello = kit::Glyph(variants, "Rebello", "crown", {.size = 32});
  cell.napola = kit::Glyph(variants, "Napola", "star", {.size = 32});
  const auto open = kit::Row(card, "Open", {.gap = kit::kTight});
  // The whole row is the handle, so RefreshCellView takes away the timer, the seats, the button
  // and the waiting label in one step once the challenge is closed.
  cell.timerAndButton = open;
  const auto countdown = kit::Countdown(open, "Timer");
  cell.timer = countdown;
  // The cell holds a list of seat labels and writes the same "2/4" into each; this layout gives it
  // one.
  cell.acceptedPlayers = {kit::Caption(open, "Seats")};
  // The cell keeps the button's node, since it shows or hides it as a whole: a member who has
  // already joined sees the waiting label in its place.
  cell.acceptButton =
      kit::Button(open, "Accept",
                  {.label = "Teams_ChallengeAccept",
                   .hue = kit::Hue::Green,
                   .small = true,
                   .onClick = {cell, &TeamChatChallengeListElement::AcceptChallenge}})
          .node;
  cell.waitForPlayers = kit::Caption(open, "Waiting", "Teams_ChallengeWaiting").node;
  // This hangs on the card and not on the open row, because it shows exactly when that row is
  // hidden.
  cell.challengeEnded =
      kit::Caption(card, "Ended", "Teams_ChallengeEnded", {.tone = kit::Tone::Muted}).node;
}

// The sentence is split into a label and the grade's name, so that the name can stand beside its
// icon. The cell translates the two parts separately.
void BuildChangeGradeCell(Node node) {
  auto& cell = node.Add<TeamChatChangeGradeListElement>();
  const auto card = LineCard(node, cell.cellSize);
  const auto row = kit::Row(card, "Grade", {.gap = kit::kTight});
  cell.label = kit::Caption(row, "Label");
  cell.grade = kit::Caption(row, "Name");
  cell.gradeIcon = kit::Glyph(row, "Icon", "star", {.size = 36});
}

// The plainest cell: one muted caption, into which the cell formats the whole sentence. System
// lines without a layout of their own use it.
void BuildSystemCell(Node node) {
  auto& cell = node.Add<TeamChatSpecialMessageListElement>();
  const auto card = LineCard(node, cell.cellSize);
  cell.message = kit::Caption(card, "Message", {}, {.tone = kit::Tone::Muted});
}

// Only the badge and the name change from line to line. The sentence under them is a fixed key set
// here, so the cell has no handle to it and its Clear leaves it alone.
void BuildSeasonPassCell(Node node) {
  auto& cell = node.Add<TeamChatSeasonPassBought>();
  const auto card = LineCard(node, cell.cellSize);
  const auto row = kit::Row(card, "Who", {.gap = kit::kTight});
  cell.userInfo = BuildChatBadge(row, "Picture");
  cell.playerName = kit::Caption(row, "Name", {}, {.oneLine = true});
  kit::Caption(card, "Message", "Teams_SeasonPassBought", {.tone = kit::Tone::Muted});
}

// Built like the season pass cell, with the fixed sentence set here. The badge and the name belong
// to the giver, whom the cell reads from the line's special message if it has one.
void BuildDonationCell(Node node) {
  auto& cell = node.Add<TeamChatDonation>();
  const auto card = LineCard(node, cell.cellSize);
  const auto row = kit::Row(card, "Who", {.gap = kit::kTight});
  cell.userInfo_From = BuildChatBadge(row, "Picture");
  cell.playerName_From = kit::Caption(row, "Name", {}, {.oneLine = true});
  kit::Caption(card, "Message", "Teams_DonationSent", {.tone = kit::Tone::Muted});
}

// Pairs a builder with the identifier that messages are matched against. The height a message
// really takes comes from TeamChatScroller::GetCellSize, which measures per message.
CellTemplate Cell(const std::string& id, Template build) {
  return {.cellIdentifier = id, .build = std::move(build), .size = 100};
}

/// The row over the oldest message that asks for older ones.
void BuildLoadMore(Node node, Handle<TeamChatController> controller) {
  const auto row = kit::Column(node, "More", {.padding = Insets::All(kit::kTight)});
  row.Fill();
  kit::SecondaryButton(row, "LoadMore",
                       {.label = "Teams_ChatLoadMore",
                        .icon = "up",
                        .onClick = {controller, &TeamChatController::GetMoreMessages}});
}

// Builds the club's emblem, name and member count with the header's buttons, and gives their
// handles to a filler that follows the clubs controller. The club's area and the info button open
// the same team info.
void BuildHeader(Node page, TeamChatPage& chatPage) {
  const auto head = kit::Row(page, "Head", {.gap = kit::kTight});
  auto& header = head.node.Add<TeamChatMainFiller>();
  header.updateSource = Shared<ClubsController>();
  chatPage.header = header;
  const auto club = kit::Row(head, "Club", {.gap = kit::kTight, .align = anchor::kLeft});
  kit::place::Grow(club, 1);
  kit::Tappable(club, {header, &TeamChatMainFiller::OpenTeamInfo});
  header.emblemFiller = BuildEmblem(club, "Emblem", 84);
  const auto names = kit::Column(club, "Names", {.gap = 0, .align = anchor::kLeft});
  kit::place::Grow(names, 1);
  header.teamNameField = kit::Title(names, "Name", {}, {.align = kit::Align::Left});
  const auto members = kit::Row(names, "Members", {.gap = 6, .align = anchor::kLeft});
  // The member count is a tappable area inside the larger tappable club area, with a target of its
  // own: the members popup instead of the team info.
  kit::Tappable(members, {header, &TeamChatMainFiller::OpenMembersPopup});
  kit::Glyph(members, "Icon", "people", {.size = 32});
  header.teamMembersField = kit::Caption(members, "Count");
  const auto buttons = kit::Row(head, "Buttons", {.gap = kit::kTight});
  kit::IconButton(buttons, "InviteFriends",
                  {.icon = "add_person",
                   .hue = kit::Hue::Green,
                   .size = 72,
                   .onClick = navigation::Opens(kTeamInviteFriendsPopup)});
  kit::IconButton(buttons, "Info",
                  {.icon = "info",
                   .hue = kit::Hue::Blue,
                   .size = 72,
                   .onClick = {header, &TeamChatMainFiller::OpenTeamInfo}});
  kit::IconButton(buttons, "Leave",
                  {.icon = "exit",
                   .hue = kit::Hue::Red,
                   .size = 72,
                   .onClick = {[] {
                     // A tap while the navigation is busy is dropped, so leaving the club cannot
                     // start in the middle of a screen change. The promise is let go here, and
                     // nothing on this page waits for its result.
                     if (!NavigationBusy()) Shared<ClubsController>().LeaveTeam().Forget();
                   }}});
}

// Builds two rows in one card: the words with the admin tools, and the field that takes their
// place during an edit. The second row starts hidden. TeamMotdFiller gets the handles of both and
// switches between them.
void BuildMotd(Node page, TeamChatPage& chatPage) {
  const auto card = kit::Card(page, "Motd", {.gap = kit::kTight, .padding = Insets::All(10)});
  auto& motd = card.node.Add<TeamMotdFiller>();
  motd.updateSource = Shared<ClubsController>();
  chatPage.motd = motd;
  const auto row = kit::Row(card, "Row", {.gap = kit::kTight});
  kit::Glyph(row, "Icon", "bell", {.size = 36});
  // The words' place keeps its room while they give way to the field, so that the tools stay put.
  const auto words = kit::Column(row, "Words", {.gap = 0}).Grow();
  motd.placeholder = kit::Body(words, "Text", {}, {.align = kit::Align::Left});
  kit::Tappable(motd.placeholder->GetNode(), {motd, &TeamMotdFiller::OpenMotdPanel});
  const auto admin = kit::Row(row, "Admin", {.gap = kit::kTight});
  // The edit and delete buttons and the delete spinner share this node, so the filler can take all
  // the tools away from a member who may not use them.
  motd.adminButtons = admin;
  kit::IconButton(
      admin, "Edit",
      {.icon = "edit", .size = 64, .onClick = {motd, &TeamMotdFiller::OnStartMOTDEdit}});
  motd.deleteMotdButton = kit::IconButton(admin, "Delete",
                                          {.icon = "trash",
                                           .hue = kit::Hue::Red,
                                           .size = 64,
                                           .onClick = {motd, &TeamMotdFiller::DeleteMotd}})
                              .node;
  motd.deleting = kit::Spinner(admin, "Deleting", 56).node;
  // Both spinners start hidden, as no delete or save is running when the page is built.
  motd.deleting.SetActive(false);
  const auto edit = kit::Row(card, "EditRow", {.gap = kit::kTight});
  // The names mislead here: messageN is the whole edit row, and editButton below is the text field
  // in it.
  motd.messageN = edit;
  const auto field =
      kit::TextField(edit, "Field", {.placeholder = "Teams_MOTD_Hint", .limit = 140});
  field.Grow();
  motd.editButton = field;
  // One function serves the submit of the field and the save button, so both send the same text.
  // It holds the field by a handle and checks it, because the callback outlives this builder; the
  // filler is captured by reference, and both callbacks are registered with that filler as their
  // owner.
  const auto save = [&motd, input = Handle<InputField>(field)] {
    if (input) motd.OnEndMotdEdit(input->GetText());
  };
  field->onSubmit.Subscribe(motd, [save](const std::string&) { save(); });
  motd.saveButton =
      kit::IconButton(
          edit, "Save",
          {.icon = "check", .hue = kit::Hue::Green, .size = 64, .onClick = {motd, save}})
          .node;
  motd.saving = kit::Spinner(edit, "Saving", 56).node;
  motd.saving.SetActive(false);
  edit.node.SetActive(false);
}

// The buttons are bound by position, so the order of the segments must match the subscriptions: 0
// is all, 1 is chat, 2 is donations. A segment put in the middle shifts the ones after it. The
// marks go to the filler, which can then show the filter in force.
void BuildFilters(Node page, TeamChatFiller& chat) {
  const auto tabs = kit::Segments(page, "Filters",
                                  {{"All", "Teams_ChatFilterAll"},
                                   {"Chat", "Teams_ChatFilterChat"},
                                   {"Donations", "Teams_ChatFilterDonations"}});
  tabs.buttons[0]->onClick.Subscribe(chat, &TeamChatFiller::SetAllFilter);
  tabs.buttons[1]->onClick.Subscribe(chat, &TeamChatFiller::SetChatFilter);
  tabs.buttons[2]->onClick.Subscribe(chat, &TeamChatFiller::SetDonationsFilter);
  chat.filterMarks = tabs.marks;
}

// Builds the list with its chain of sources, and two empty states stacked over the same place. The
// filler gets the handles of all three.
void BuildList(Node page, TeamChatFiller& chat) {
  const Node stack = page.AddChild("ChatStack").Stretch();
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  const auto list = kit::RecyclingList(stack, "Messages", {.gap = 4}).Fill();
  auto& scroller = list.node.Add<TeamChatScroller>();
  auto& controller = Shared<TeamChatController>();
  scroller.scroller = list;
  scroller.controller = controller;
  // Captures the side, so one builder yields two templates: the player's own messages and those of
  // others.
  const auto text = [](bool mine) { return [mine](Node node) { BuildTextCell(node, mine); }; };
  scroller.prefabs = {
      Cell(TeamChatMessage::PREFAB_CHAT_ME, text(true)),
      Cell(TeamChatMessage::PREFAB_CHAT_OTHER, text(false)),
      Cell(TeamChatMessage::PREFAB_CHALLENGE, BuildChallengeCell),
      // A challenge that a member posts travels under its own type.
      Cell(TeamChatMessage::SM_MATCH_REQUEST, BuildChallengeCell),
      Cell(TeamChatMessage::PREFAB_CHANGE_GRADE, BuildChangeGradeCell),
      Cell(TeamChatMessage::SPECIAL_MESSAGE, BuildSystemCell),
      Cell(TeamChatMessage::PREFAB_SEASONPASS, BuildSeasonPassCell),
      Cell(TeamChatMessage::PREFAB_CLUB_DONATION, BuildDonationCell),
  };
  // Features add their own request cards here, under the type of the system line. The type must
  // differ from the identifiers above and from other kinds, since TeamChatScroller::Awake throws
  // when two cells share one.
  for (const auto& kind : Registry<TeamChatRequestKind>::All())
    scroller.prefabs.Add(Cell(kind.type, kind.cell));
  // A second list supplies the cells that are filled only to be measured, so measuring takes none
  // of the cells that are on show.
  scroller.measuringList = ui::AddMeasuringList(list.node);
  // The sources are chained: the list asks the reversed source, that one asks the paged source,
  // and the paged one asks the scroller. The scroller keeps the newest message at index 0, and the
  // reversal puts it at the bottom. The paged source brings the row that loads older messages.
  auto& paged = list.node.Add<ui::EnhancedScrollerPagedScroll>();
  paged.delegate = scroller;
  paged.loadMoreButtonPrefab = {.cellIdentifier = "LoadMore",
                                .build = [controller = Handle<TeamChatController>(controller)](
                                             Node node) { BuildLoadMore(node, controller); },
                                .size = 110};
  auto& reversed = list.node.Add<ui::EnhancedScrollerReversedScroll>();
  reversed.delegate = paged;
  list->SetSource(reversed);
  chat.scroller = scroller;
  const auto empty = kit::EmptyState(
      kit::Glass(stack, "NoMessages").Fill(), "Empty",
      {.icon = "chat", .title = "Teams_ChatEmpty", .message = "Teams_ChatEmptyMessage"});
  // The handle is the glass around the empty state and not the state itself, so that hiding it
  // takes the backdrop away too. Otherwise the glass would stay over the messages.
  chat.noMessages = empty.node.Parent();
  chat.noMessages.SetActive(false);
  const auto noRequests = kit::EmptyState(
      kit::Glass(stack, "NoRequests").Fill(), "Empty",
      {.icon = "gift", .title = "Teams_DonationsEmpty", .message = "Teams_DonationsEmptyMessage"});
  chat.noRequests = noRequests.node.Parent();
  chat.noRequests.SetActive(false);
}

// Adds, in this order, the connection notice, the mark for an unsent message and the input row.
// The mark starts hidden. The donation button and the club buttons registered for the chat input
// slot go into the same row as the field.
void BuildInput(Node page, TeamChatFiller& chat) {
  backend::BuildConnectionNotice(page);
  chat.unsentMark = kit::Caption(page, "NotSent", {}, {.tone = kit::Tone::Bad, .oneLine = true});
  chat.unsentMark->GetNode().SetActive(false);
  const auto [input, field] =
      chat::BuildChatInputRow(page, {.placeholder = "Teams_ChatHint",
                                     .onEmoji = {chat, &TeamChatFiller::EmojiButton},
                                     .onEndEdit = {chat, &TeamChatFiller::OnEndEdit}});
  chat.inputField = field;
  chat.donationButton = kit::IconButton(input, "Donate",
                                        {.icon = "gift",
                                         .hue = kit::Hue::Gold,
                                         .size = 78,
                                         .onClick = {chat, &TeamChatFiller::TokenDonationClick}})
                            .node;
  navigation::FillSlot<ClubButton>(ClubSlot::ChatInput, input, page);
}

}  // namespace

// Entry point of the page. It links the shared aggregate to the chat and clubs controllers before
// the parts are built, then calls the builders in the order in which their nodes join the page.
// The chat filler has to exist before the filters, the list and the input, since each of them
// writes its handles into it.
void BuildTeamChat(Node page) {
  auto& chatPage = page.Add<TeamChatPage>();
  auto& aggregate = Shared<TeamChatAggregateController>();
  aggregate.chatController = Shared<TeamChatController>();
  aggregate.clubsController = Shared<ClubsController>();
  chatPage.aggregate = aggregate;
  BuildHeader(page, chatPage);
  BuildMotd(page, chatPage);
  auto& chat = page.Add<TeamChatFiller>();
  chat.updateSource = Shared<TeamChatController>();
  chat.teamChatController = Shared<TeamChatController>();
  chatPage.chat = chat;
  BuildFilters(page, chat);
  BuildList(page, chat);
  BuildInput(page, chat);
}

}  // namespace tresk::clubs
