/*
 * Builds the node trees for private chat between friends: the conversations page with its search
 * row, the panel of one conversation, the popup that confirms a deletion and the popup that sends
 * emojis. Each builder adds a component, creates child nodes and stores them in that component's
 * fields, so the behaviour sits in the components. The lists get cell templates, with the row and
 * message builders as their callbacks. One small component defined here asks for older messages as
 * the conversation scrolls. InstallConversationScreens registers the panel and both popups, while
 * BuildConversationsPage fills a page inside a panel that already exists.
 */
#include "chat/emoji/emoji_panel.h"
#include "chat/emoji/emoji_picker.h"
#include "chat/packs/chat_views.h"
#include "chat/table/game_chat_ui.h"
#include "chat/widgets/chat_pieces.h"
#include "cloud/presence/online_status_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/container.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/conversations_list.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/friends_scenes.h"
#include "social/friends/friends_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/lists/list_companions.h"
#include "ui/lists/list_sources.h"
#include "ui/screen/container_manager.h"
#include "ui/time/date_labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::social {
namespace {

// Used for the row's own size, its cell template and the list's elementHeight, so the three stay
// equal. The paper inside is kTight shorter, which leaves the gap between rows, as the list's own
// gap is 0.
constexpr float kConversationRow = 125;
constexpr float kEmojiSize = 80;
constexpr float kDeckCell = 96;

// Emoji and text sit side by side in one parent. The emoji starts inactive, so a fresh row shows
// the text side until the preview is given something to show. The text takes the spare width and
// is limited to 40 characters on one line.
void BuildPreview(MessageContent& preview, const Node& parent) {
  auto& emoji = kit::Icon(parent, "Emoji", {.size = 56}).node.Add<chat::EmojiFromId>();
  emoji.GetNode().SetActive(false);
  preview.emoji = emoji;
  preview.message = kit::Caption(parent, "Text", {}, {.align = kit::Align::Left, .oneLine = true});
  kit::place::Grow(preview.message->GetNode(), 1);
  preview.clampCharacters = 40;
}

// The row component is added first because the click handlers bind to it. The whole paper opens
// the conversation and the button on it deletes, both through methods of the same component.
void BuildConversationRow(Node node) {
  auto& row = node.Add<ConversationsListEnhancedScrollElement>();
  row.size = kConversationRow;
  const auto paper =
      kit::AsListRow(node, {.height = kConversationRow - kit::kTight,
                            .onClick = {row, &ConversationsListEnhancedScrollElement::GoToConvo}});
  const auto who = kit::Column(paper, "Who", {.gap = 0, .align = anchor::kLeft});
  kit::place::Grow(who, 1);
  row.userInfo = ui::BuildBadge(who, "Badge", 64);
  const auto last = kit::Row(who, "Last", {.gap = kit::kTight});
  auto& preview = last.node.Add<MessageContent>();
  // This preview is given no time label or user name; the row shows its time through the
  // DateTimeFiller built below and the name through the badge.
  preview.dateFormat = {};
  BuildPreview(preview, last);
  row.lastMessagePreview = preview;
  auto& date = kit::Caption(paper, "Date").node.Add<ui::DateTimeFiller>();
  date.textField = date.GetNode().Get<Text>();
  row.dateTimeFiller = date;
  const auto count = kit::Badge(paper, "Count");
  // Both fields come from one badge: the node, to show or hide it whole, and the text, to write
  // the number.
  row.messageIcon = count.node;
  row.newMessageCountDisplayer = count;
  row.deleteButton =
      kit::IconButton(paper, "Delete",
                      {.icon = "trash",
                       .hue = kit::Hue::Red,
                       .size = 68,
                       .onClick = {row, &ConversationsListEnhancedScrollElement::DeleteConvo}})
          .node;
}

}  // namespace

// Builds one message cell. The kind "CHAT_ME" puts everything on the right; any other value goes
// left. The strings must match those FriendChatMessage::MessageViewId returns, since they also
// identify the cell templates.
void BuildConversationMessage(Node node, const std::string& kind) {
  auto& element = node.Add<ConversationPanelMessageElement>();
  const bool mine = kind == "CHAT_ME";
  const auto root = kit::Column(node, "Content",
                                {.gap = 2,
                                 .padding = Insets::Symmetric(kit::kWide, kit::kTight),
                                 .align = mine ? anchor::kRight : anchor::kLeft});
  root.Fill();
  element.contentRoot = root;
  const auto head =
      kit::Row(root, "Head", {.gap = kit::kTight, .align = mine ? anchor::kRight : anchor::kLeft});
  const auto picture = kit::Avatar(head, "Picture", 48);
  auto& badge = picture.node.Add<ui::UserInfoPanel>();
  badge.container = picture.node;
  badge.userPic = picture;
  element.userInfo = badge;
  element.userName = kit::Caption(head, "Name", {}, {.oneLine = true});
  // The head holds both picture and name, so this one entry covers the two of them.
  element.disableForContinuation = {head.node};
  const auto bubble = chat::BuildMessageBubble(root, mine);
  element.messageBubble = bubble.bubble;
  element.message = bubble.text;
  const auto emoji = kit::Icon(root, "Emoji", {.size = kEmojiSize});
  element.emojiObject = emoji;
  auto& fromId = emoji.node.Add<chat::EmojiFromId>();
  element.emojii = fromId;
  // A new cell starts with the bubble visible and the emoji hidden; the two stand for alternative
  // contents of one message.
  emoji.node.SetActive(false);
  auto& date = kit::Caption(root, "Time").node.Add<ui::DateTimeFiller>();
  date.textField = date.GetNode().Get<Text>();
  element.dateTimeFiller = date;
}

namespace {

CellTemplate MessageTemplate(const std::string& kind) {
  // The lambda captures kind by value because it outlives this call, and the argument may be a
  // temporary, as it is in BuildConversationPanel.
  return {.cellIdentifier = kind,
          .build = [kind](Node node) { BuildConversationMessage(node, kind); },
          .size = 120};
}

/// Pages older messages in when the list reaches its top.
class ConversationLoadTrigger : public Component {
 public:
  void OnEnable() override {
    if (list) list->onScrolled.Subscribe(this, &ConversationLoadTrigger::Scrolled);
  }
  // Mirrors OnEnable, so switching the component off and on leaves one subscription and a disabled
  // list asks for no pages.
  void OnDisable() override {
    if (list) list->onScrolled.Unsubscribe(*this);
  }

  Handle<ListView> list;
  Handle<chat::ChatConversationScroller> scroller;

 private:
  void Scrolled(float position) {
    // A position of 1 or less counts as the top. For example, 0.5 goes on to load while 30
    // returns, and nothing starts while a load runs or when the conversation has no older
    // messages.
    if (loading_ || position > 1 || !scroller || !scroller->CanLoadMore()) return;
    // Skips a list that has neither scroll range nor cells. A list with two short messages that
    // fit on the screen has no scroll range either, but it has cells, so it may still load.
    if (list->ScrollSize() <= 0 && list->NumberOfCells() == 0) return;
    // Set before the call so that scroll events arriving during the load do not start a second
    // one. Finally clears it on success and on failure alike, so after an error the next scroll
    // can try again.
    loading_ = true;
    scroller->LoadMoreMessages().Finally(this, [this] { loading_ = false; }).Forget();
  }

  bool loading_ = false;
};

// The filler is created before the controls because the delete button, the emoji button and the
// input field all bind to its methods. The rest of the function gives it the header, list, ban
// notices and input.
void BuildConversationPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Conversation_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the input stays above the banner
  auto& filler = navigation::AddFiller<ConversationPanelFiller>(panel);
  kit::IconButton(frame.bar, "Delete",
                  {.icon = "trash",
                   .hue = kit::Hue::Red,
                   .size = 72,
                   .onClick = {filler, &ConversationPanelFiller::DeleteConversation}});

  const auto header = kit::Row(frame, "Header");
  filler.sender = ui::OpensProfile(ui::BuildBadge(header, "Friend", 72));
  kit::place::Grow(filler.sender->GetNode(), 1);
  filler.onlineStatusController = cloud::BuildOnlineStatus(header);

  const auto list = kit::RecyclingList(frame, "Messages", {.gap = 4});
  auto& conversation = list.node.Add<chat::ChatConversationScroller>();
  conversation.scroller = list;
  // The identifiers are the two values MessageViewId can return, so each message finds a template
  // by its MessagePrefabId.
  conversation.prefabs = {MessageTemplate("CHAT_ME"), MessageTemplate("CHAT_OTHER")};
  filler.measuringList = ui::AddMeasuringList(list.node);
  auto& reversed = list.node.Add<ui::EnhancedScrollerReversedScroll>();
  reversed.delegate = conversation;
  // The list takes its cells from the reversed wrapper, whose delegate is the conversation
  // scroller. Making the scroller the source directly would bypass the wrapper.
  list->SetSource(reversed);
  auto& trigger = list.node.Add<ConversationLoadTrigger>();
  trigger.list = list;
  trigger.scroller = conversation;
  filler.scroller = conversation;

  const auto ban = kit::Column(frame, "ChatBan");
  filler.temporaryChatBan = kit::Caption(ban, "Temporary", "Conversation_BanTemporary").node;
  filler.permanentChatBan = kit::Caption(ban, "Permanent", "Conversation_BanPermanent").node;
  auto& timer = kit::Countdown(ban, "Timer").node.Add<ui::TimerController>();
  filler.chatBanTimer = timer;
  // Both notices and the countdown start hidden, so an ordinary conversation opens without a ban
  // message until something turns one on.
  filler.temporaryChatBan.SetActive(false);
  filler.permanentChatBan.SetActive(false);
  timer.GetNode().SetActive(false);

  filler.inputField =
      chat::BuildChatInputRow(frame, {.placeholder = "Conversation_Hint",
                                      .onEmoji = {filler, &ConversationPanelFiller::EmojiButton},
                                      .onEndEdit = {filler, &ConversationPanelFiller::OnEndEdit}})
          .field;
}

// The popup only asks; the deletion itself runs in the filler's DeleteButton, bound to the red
// button.
void BuildDeletePopup(Node popup) {
  auto& filler = navigation::AddFiller<DeleteConversationPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "DeleteConversation_Title"});
  kit::Body(card, "Message", "DeleteConversation_Body");
  kit::Button(card, "Delete",
              {.label = "DeleteConversation_Delete",
               .icon = "trash",
               .hue = kit::Hue::Red,
               .onClick = {filler, &DeleteConversationPopupFiller::DeleteButton}});
}

// Every deck cell is built here, in the fixed grid and the scrolling one alike, so a tap on any of
// them goes to SendEmojiMessage.
Handle<chat::EmojiChatPanelElementFiller> BuildDeckCell(Node parent, const std::string& name) {
  return chat::BuildEmojiPickerCell(parent, name, kDeckCell, SendEmojiMessage);
}

/// The deck, or, when the player owns emojis beyond it, the deck and those in a scrolling grid.
void BuildEmojiDeck(const Node& popup, const Node& body) {
  auto& deck = body.Add<chat::EmojiChatGridFiller>();
  deck.enableRandomAnimation = false;
  auto& hooks = navigation::PanelOf(popup);
  // Filled on entry and again whenever the context changes, so the deck does not keep old contents
  // while the popup is open.
  hooks.OnEnter.Subscribe(deck, &chat::EmojiChatGridFiller::FillHome2020);
  hooks.OnContextUpdated.Subscribe(deck, &chat::EmojiChatGridFiller::FillHome2020);
  const auto still =
      kit::Grid(body, "Deck", {.cell = {kDeckCell, kDeckCell}, .columns = 4, .gap = kit::kTight});
  deck.staticSection = still.node;
  // Eight cells in four columns make two full rows.
  for (int slot = 0; slot < 8; ++slot) {
    deck.elementFillers.Add(BuildDeckCell(still, Format("Deck_{0}", slot)));
  }
  // The height is 2 * 96 + 40 = 232, room for two rows of cells and a little more. It starts
  // hidden, leaving the fixed grid as the visible one.
  const auto more = kit::ScrollList(body, "More").Height(2 * kDeckCell + 40).Hidden();
  deck.scrollSection = more.node;
  const auto cells =
      kit::Grid(more, "Cells", {.cell = {kDeckCell, kDeckCell}, .columns = 5, .gap = kit::kTight});
  // The same eight deck slots again, under the same names, since the scrolling section replaces
  // the fixed grid and does not extend it. In five columns they take one full row and three cells
  // of the next.
  for (int slot = 0; slot < 8; ++slot) {
    deck.elementScrollFillers.Add(BuildDeckCell(cells, Format("Deck_{0}", slot)));
  }
  deck.scrollGridContainer = cells.node;
  // Makes further cells on demand. The name uses the parent's child count, so in a grid that holds
  // just the eight deck cells the next one is "More_8", and names stay distinct as cells are
  // added.
  deck.emojiPlaceholder = [](Node parent) {
    return BuildDeckCell(parent, Format("More_{0}", parent.ChildCount()));
  };
}

void BuildEmojiChatPanel(Node popup) {
  auto& filler = navigation::AddFiller<FriendsChatEmojiFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "EmojiChat_Title"});
  const Node body = kit::Column(card, "Body");
  BuildEmojiDeck(popup, body);
  auto& panel = body.Add<chat::EmojiPanel>();
  // A function, not a built node: the panel calls it to make its cells.
  panel.elementPrefab = chat::BuildEmojiCell;
  panel.recentTitle = kit::Caption(body, "RecentTitle", "EmojiChat_Recent").node;
  panel.recentHolder = kit::Row(body, "Recent", {.gap = kit::kTight});
  const auto scroll = kit::ScrollList(body, "All").Height(360);
  panel.contentHolder =
      kit::Grid(scroll, "Grid", {.cell = {84, 84}, .columns = 6, .gap = kit::kTight});
  filler.panel = panel;
}

}  // namespace

// The search controls belong to the header filler, which handles the search, while the list has
// its own component. They meet in the controller: a search there raises an event that carries the
// new list.
void BuildConversationsPage(Node panel, const Node& page, FriendsPanelFiller& header) {
  const auto search = kit::Row(page, "ChatsSearchRow");
  const auto field = kit::TextField(search, "SearchChats",
                                    {.placeholder = "Friends_ChatsSearchHint", .limit = 40});
  field.Grow();
  header.searchBarConversation = field;
  // Finishing the edit and pressing the search button are two separate routes into the header
  // filler.
  field->onEndEdit.Subscribe(header, &FriendsPanelFiller::OnEndEditSearchConversation);
  header.searchConversationButton =
      kit::IconButton(search, "SearchChatsButton",
                      {.icon = "search",
                       .hue = kit::Hue::Green,
                       .size = 78,
                       .onClick = {header, &FriendsPanelFiller::SearchConversation}})
          .node;
  header.cancelSearchConversationButton =
      kit::IconButton(search, "CancelChatsSearch",
                      {.icon = "close",
                       .size = 78,
                       .onClick = {header, &FriendsPanelFiller::CancelSearchConversation}})
          .node;
  // There is no search to cancel at first.
  header.cancelSearchConversationButton.SetActive(false);

  // The list and the two empty states, one over the other, in the page's spare room.
  const Node stack = page.AddChild("ChatsStack").Stretch();
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  // Room above the first row for its count, which overhangs the row's corner.
  const auto list =
      kit::RecyclingList(stack, "Conversations", {.gap = 0, .padding = {.top = 16}}).Fill();
  auto& source = list.node.Add<ConversationsListEnhancedScroll>();
  source.conversationsScroller = list;
  source.controller = ServiceLocator::FriendsConversationsController();
  source.elementHeight = kConversationRow;
  source.conversationsListEnhancedScrollElement = {
      .cellIdentifier = "ConversationRow", .build = BuildConversationRow, .size = kConversationRow};
  // The stored node is the parent of the empty state, that is the glass pane, so switching it off
  // hides the pane together with its icon and text. The same holds for noSearchResults.
  source.noConvos =
      kit::EmptyState(
          kit::Glass(stack, "NoConversations").Fill(), "Empty",
          {.icon = "chat", .title = "Friends_NoChats_Title", .message = "Friends_NoChats"})
          .node.Parent();
  source.noSearchResults = kit::EmptyState(kit::Glass(stack, "NoChatResults").Fill(), "Empty",
                                           {.icon = "search",
                                            .title = "Friends_NoResults_Title",
                                            .message = "Friends_NoChatResults"})
                               .node.Parent();
  source.noConvos.SetActive(false);
  source.noSearchResults.SetActive(false);
  // Connects the list to the panel's context; without it the list component would not be reached
  // when the panel is filled.
  navigation::ConnectFiller(panel, source);
}

// The conversation panel is registered with a provider, which supplies its context. The two popups
// are registered without one.
void InstallConversationScreens(AppBuilder& app) {
  navigation::AddScreen(app, kConversationPanel, BuildConversationPanel,
                        {.provider = navigation::ProviderOf<ConversationContextProvider>()});
  navigation::AddPopup(app, kDeleteConversationPopup, BuildDeletePopup);
  navigation::AddPopup(app, kEmojiChatPanel, BuildEmojiChatPanel);
}

}  // namespace tresk::social
