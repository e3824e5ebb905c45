/*
 * Builds the node trees for the older conversation screen and for a row of its list, and hands the
 * pieces to the components that drive them. The panel builder is registered under the name that
 * both a row's tap and the driver command open. The panel and row builders add their component
 * first, so that buttons can bind to its methods, then set its fields as the pieces are made.
 * Bubbles and date separators are given to the panel as templates, built later for the messages it
 * shows.
 */
#include "chat/emoji/emoji_panel.h"
#include "chat/packs/chat_views.h"
#include "chat/widgets/chat_pieces.h"
#include "cloud/presence/online_status_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "social/conversations/conversations_list.h"
#include "social/conversations/friends_scenes.h"
#include "social/conversations/legacy/older_conversation.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/kit/motion.h"
#include "ui/screen/container_manager.h"

namespace tresk::social::legacy {
namespace {

constexpr float kEmojiSize = 80;
constexpr float kEmojiPanelHeight = 420;
constexpr float kRowHeight = 125;
/// The field's row, which the emoji panel leaves free.
constexpr float kInputRowHeight = 110;

/// A message: the sender's name over a bubble, or an emoji, its time, and the spinner of a send
/// under way.
void BuildBubble(Node node, bool mine) {
  // MessageContent sits on the bubble's root node because TemplateMessageContentFactory asks the
  // made node for it; without it there, the factory destroys the bubble.
  auto& content = node.Add<social::MessageContent>();
  const auto root = kit::AsColumn(node, {.gap = 2,
                                         .padding = Insets::Symmetric(kit::kWide, kit::kTight),
                                         .align = mine ? anchor::kRight : anchor::kLeft});
  content.userName = kit::Caption(root, "Name", {}, {.oneLine = true});
  const auto line =
      kit::Row(root, "Line", {.gap = kit::kTight, .align = mine ? anchor::kRight : anchor::kLeft});
  content.spinner = kit::Spinner(line, "Spinner", 40).node;
  // Hidden until a send has lasted long enough for ConversationPanel to show it; stored and
  // received messages leave it hidden.
  content.spinner.SetActive(false);
  const auto bubble = chat::BuildMessageBubble(line, mine);
  content.message = bubble.text;
  content.messageBubble = bubble.bubble;
  auto& emoji = kit::Icon(root, "Emoji", {.size = kEmojiSize}).node.Add<chat::EmojiFromId>();
  emoji.GetNode().SetActive(false);
  content.emoji = emoji;
  content.timeLabel = kit::Caption(root, "Time", {}, {.tone = kit::Tone::Muted});
}

void BuildDateSeparator(Node node) {
  const auto row = kit::AsRow(node, {.gap = kit::kTight});
  kit::Divider(row).Grow();
  // AddMessage searches the separator's children for a Text and writes the date into it, so
  // another text added before this one could take the date instead.
  kit::Caption(row, "Date", {}, {.tone = kit::Tone::Muted, .oneLine = true});
  kit::Divider(row).Grow();
}

void BuildOlderConversationPanel(Node node) {
  auto& panel = node.Add<ConversationPanel>();
  const auto frame = kit::PanelFrame(node, {.title = "Conversation_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the field stays above the banner
  kit::IconButton(frame.bar, "Delete",
                  {.icon = "trash",
                   .hue = kit::Hue::Red,
                   .size = 72,
                   .onClick = {panel, &ConversationPanel::DeleteConversation}});

  const auto header = kit::Row(frame, "Header");
  panel.userInfo = ui::OpensProfile(ui::BuildBadge(header, "Friend", 72));
  kit::place::Grow(panel.userInfo->GetNode(), 1);
  panel.onlineStatus = cloud::BuildOnlineStatus(header);

  const auto list = kit::ScrollList(frame, "Messages", {.gap = 4});
  panel.messages = list;
  panel.messagesLayout = list->content;
  // Placed on the list's own node and not in its content, whose children OnEnter destroys.
  panel.spinner = kit::Spinner(list.node, "Loading").At(anchor::kCenter).node;
  // One builder serves both sides, the flag choosing alignment and bubble; AddMessage picks the
  // template by sender.
  panel.ownMessage = [](Node bubble) { BuildBubble(bubble, true); };
  panel.otherMessage = [](Node bubble) { BuildBubble(bubble, false); };
  panel.dateSeparator = BuildDateSeparator;

  const auto row = kit::Row(frame, "InputRow");
  kit::IconButton(
      row, "Emoji",
      {.icon = "smile", .size = 78, .onClick = {panel, &ConversationPanel::EmojiButton}});
  const auto field =
      kit::TextField(row, "Input", {.placeholder = "Conversation_Hint", .limit = 200});
  field.Grow();
  panel.input = field;
  // Changes pass through the panel, which filters the text and swaps the write and send buttons;
  // the end of an edit can send the text or restore the draft.
  field->onValueChanged.Subscribe(panel, &ConversationPanel::OnInputChanged);
  field->onEndEdit.Subscribe(panel, &ConversationPanel::OnEndEdit);
  // Write and Send can share the end of the row, since InputChanged shows one and hides the other.
  panel.writeButton =
      kit::IconButton(
          row, "Write",
          {.icon = "edit", .size = 78, .onClick = {panel, &ConversationPanel::WriteButton}})
          .node;
  panel.sendButton = kit::IconButton(row, "Send",
                                     {.icon = "send",
                                      .hue = kit::Hue::Green,
                                      .size = 78,
                                      .onClick = {panel, &ConversationPanel::SendButton}})
                         .node;
  field->submitter = panel.sendButton;

  // The emoji panel rises over the bottom of the list; its tap sends the emoji.
  const Node emojiArea = frame.screen.AddChild("EmojiPanel")
                             .DockBottom(kEmojiPanelHeight, {.bottom = kInputRowHeight});
  const auto glass = kit::Card(emojiArea, "Emojis").Fill();
  auto& emoji = glass.node.Add<chat::EmojiPanel>();
  emoji.animator = kit::ShowHide(emojiArea, {.entrance = kit::Entrance::FromBottom});
  emoji.elementPrefab = chat::BuildEmojiCell;
  emoji.recentTitle = kit::Caption(glass, "RecentTitle", "EmojiChat_Recent").node;
  emoji.recentHolder = kit::Row(glass, "Recent", {.gap = kit::kTight});
  const auto scroll = kit::ScrollList(glass, "All");
  emoji.contentHolder =
      kit::Grid(scroll, "Grid", {.cell = {84, 84}, .columns = 6, .gap = kit::kTight});
  // Holds a handle, not a reference, so a tap after the panel is gone completes without sending.
  // The promise is passed back, so a failed send reaches the emoji panel.
  emoji.sendContent = [handle = Handle<ConversationPanel>(panel)](const std::string& content) {
    return handle ? handle->SendContent(content) : Promise<>::Fulfilled();
  };
  panel.emoji = emoji;
}

/// For the driver: the screen on a stored conversation, given as its record.
Json ShowOlderConversation(Driver&, const std::string& conversation) {
  // The record travels in the same wrapper and parameters as from a tapped row, so the screen
  // enters the same way. Opening isn't waited for, and the command returns an empty result.
  ServiceLocator::Navigator()
      ->Open(kOlderConversationPanel,
             MakeRef<navigation::NavigationParametersWrapper>(
                 MakeRef<NavParameters>(FromJson<Conversation>(conversation))))
      .Forget();
  return {};
}

}  // namespace

/// A row of the older list, for a `ConversationsScrollview`.
void BuildOlderConversationRow(Node node) {
  auto& row = node.Add<ConversationsListElement>();
  const auto paper = kit::AsListRow(node, {.height = kRowHeight - kit::kTight,
                                           .onClick = {row, &ConversationsListElement::GoToConvo}});
  // Fill switches this whole layer on or off for the stripe, so the shade belongs inside it and
  // not directly on the paper.
  row.alternateBG = kit::Layer(paper, "Alternate").node;
  kit::Well(row.alternateBG, "Shade").Fill();
  const auto who = kit::Column(paper, "Who", {.gap = 0, .align = anchor::kLeft});
  kit::place::Grow(who, 1);
  row.infoPanel = ui::BuildBadge(who, "Badge", 64);
  const auto last = kit::Row(who, "Last", {.gap = kit::kTight});
  // The preview reuses MessageContent with just its message caption wired; the time has its own
  // label on the row, which Fill sets through LastMessageTime.
  auto& preview = last.node.Add<social::MessageContent>();
  preview.dateFormat = {};
  preview.message = kit::Caption(last, "Text", {}, {.align = kit::Align::Left, .oneLine = true});
  preview.clampCharacters = 40;
  row.lastMessagePreview = preview;
  row.lastMessageTimeLabel = kit::Caption(paper, "Date");
  row.unreadIndicators = {kit::Badge(paper, "Unread").node};
}

void InstallOlderConversationScreen(AppBuilder& app) {
  // The panel reaches this controller through Shared, both to send and to hear of new messages, so
  // it is registered along with the screen.
  app.AddAsset<MessagesController>();
  navigation::AddScreen(app, kOlderConversationPanel, BuildOlderConversationPanel);
  app.Add(DriverCommand{"older-conversation",
                        "JSON: opens the older conversation screen on that stored conversation",
                        ShowOlderConversation});
}

}  // namespace tresk::social::legacy
