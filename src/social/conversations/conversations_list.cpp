/*
 * Shows the friend conversations as a scrolling list with a preview of each latest message.
 * Changes to the list itself set a flag that LateUpdate turns into one reload, while a change of
 * the unread count only refreshes the rows on screen. The list view asks the scroll class for the
 * number, height and content of its cells; each row then reads its conversation and passes the
 * first message to MessageContent, which shows it as text or emoji.
 */
#include "social/conversations/conversations_list.h"

#include "chat/filter/censorship.h"
#include "chat/packs/chat_views.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/string_args.h"
#include "social/friends/friend_list_controller.h"
#include "ui/badge/user_info_panel.h"
#include "ui/time/date_labels.h"

namespace tresk::social {
namespace {

void ShowNode(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

}  // namespace

void MessageContent::Show(const FriendChatMessage* shown, const std::string& name) {
  // Between "%%" what names no emoji shows as the text it is, so a reused row holds no old content.
  if (const auto id =
          shown ? ConversationPanelMessageElement::EmojiIdOf(shown->content) : Optional<int>()) {
    Show(*id, shown->When(), name);
    return;
  }
  if (shown) {
    Show(shown->content, shown->When(), name);
  } else {
    Show(std::string(), DateTime::MinValue(), name);
  }
}

void MessageContent::Show(const std::string& text, DateTime time, const std::string& name) {
  // Clears the emoji asked for earlier, now that the row shows text.
  requestedEmoji = -1;
  SetData(time, name);
  // Censoring comes before the cut, so the filter sees whole words and not one chopped at the
  // limit.
  std::string filtered = chat::Censorship::Censor(text);
  // The limit counts UTF-16 units, and zero or less means none. With a limit of 20, a text of 25
  // becomes its first 20 units plus "...", while one of exactly 20 stays whole.
  if (clampCharacters > 0 && Utf16Length(filtered) > clampCharacters) {
    filtered = Utf16Substring(filtered, 0, clampCharacters) + "...";
  }
  if (message) {
    message->SetText(Text::Literal(filtered));
    message->GetNode().SetActive(true);
  }
  ShowNode(messageBubble, true);
  if (emoji) emoji->GetNode().SetActive(false);
}

void MessageContent::Show(int emojiCode, DateTime time, const std::string& name) {
  LogDebug("Show emoji {0} and requested emoji {1}", emojiCode, requestedEmoji);
  requestedEmoji = emojiCode;
  SetData(time, name);
  if (emoji) {
    emoji->id = emojiCode;
    emoji->animated = true;
    emoji->GetNode().SetActive(true);
  }
  // Undoes what the text overload switched on, as that one hides the emoji; a reused row would
  // otherwise show both.
  if (message) message->GetNode().SetActive(false);
  ShowNode(messageBubble, false);
}

void MessageContent::SetData(DateTime time, const std::string& name) {
  // An empty name leaves the label as it was rather than blanking it.
  if (!name.empty() && userName) userName->SetText(Text::Literal(name));
  if (timeLabel && !dateFormat.empty()) timeLabel->SetText(time.ToString(dateFormat));
}

// A row.

void ConversationsListEnhancedScrollElement::Fill(Ref<IConversation> conversation,
                                                  bool backgroundEnabled) {
  ShowNode(background, backgroundEnabled);
  convo = std::move(conversation);
  // The friend's badge is filled only here; RefreshCellView leaves it alone and updates what new
  // messages can change.
  if (userInfo && convo) userInfo->Fill(convo->Friend());
  RefreshCellView();
}

void ConversationsListEnhancedScrollElement::RefreshCellView() {
  if (!convo) return;
  const auto& messages = convo->MessageList();
  const int unread = convo->UnreadMessages();
  // Unread messages bring up the icon and hide the delete button, so a conversation can be deleted
  // from its row only once it is read.
  ShowNode(messageIcon, unread > 0);
  ShowNode(deleteButton, unread == 0);
  if (newMessageCountDisplayer)
    newMessageCountDisplayer->SetText(unread > 9 ? "9+" : ToText(unread));
  if (dateTimeFiller) dateTimeFiller->Fill(convo->LastMessageDate());
  // A conversation without messages passes null, which blanks the preview of a reused row.
  if (lastMessagePreview) lastMessagePreview->Show(messages.IsEmpty() ? nullptr : &messages[0]);
}

void ConversationsListEnhancedScrollElement::GoToConvo() {
  if (!convo) return;
  // Passes only the friend's id, from which the panel's provider loads the conversation;
  // DeleteConvo hands over the conversation it already has.
  ServiceLocator::Navigator()
      ->OpenWith(kConversationPanel, MakeRef<StringProviderArgs>(convo->FriendID()))
      .Forget();
}

void ConversationsListEnhancedScrollElement::DeleteConvo() {
  if (!convo) return;
  ServiceLocator::Navigator()
      ->Open(kDeleteConversationPopup, MakeRef<ConversationPanelContext>(convo))
      .Forget();
}

// The list.

void ConversationsListEnhancedScroll::Awake() {
  if (conversationsScroller) conversationsScroller->SetSource(this);
}

void ConversationsListEnhancedScroll::OnEnable() {
  if (controller) {
    controller->onConversationListChanged.Subscribe(this, &ConversationsListEnhancedScroll::Reload);
    controller->onNotificationUpdated.Subscribe(this, &ConversationsListEnhancedScroll::Refresh);
  }
  // Changes made while the list was disabled raised no event here, so it reloads when enabled.
  _dirty = true;
}

void ConversationsListEnhancedScroll::OnDisable() {
  if (!controller) return;
  controller->onConversationListChanged.Unsubscribe(*this);
  controller->onNotificationUpdated.Unsubscribe(*this);
}

void ConversationsListEnhancedScroll::Fill(Ref<navigation::IPanelContext> context) {
  const auto panel = context.As<FriendsPanelContext>();
  // The list can be opened within the friends panel, whose context carries the conversations, or
  // with a conversation list directly.
  _currentContext = panel ? panel->ConversationList : context.As<IConversationListContext>();
  _dirty = true;
}

void ConversationsListEnhancedScroll::Reload(const Ref<IConversationListContext>& context) {
  _currentContext = context;
  // Only marks the list, so several changes in one frame cost a single reload.
  _dirty = true;
}

void ConversationsListEnhancedScroll::Refresh(int) {
  if (!conversationsScroller) return;
  // Rows out of view need no update, since GetCellView fills them from current data when they
  // appear.
  for (const auto& cell : conversationsScroller->ActiveCells()) {
    if (const auto row = cell.As<ConversationsListEnhancedScrollElement>()) row->RefreshCellView();
  }
}

void ConversationsListEnhancedScroll::LateUpdate() {
  if (!_dirty) return;
  // Cleared before the reload, so a change reported during it is kept for the next LateUpdate.
  _dirty = false;
  if (conversationsScroller) conversationsScroller->ReloadData(0);
  // Without a context neither notice shows, as nothing is known to be empty yet. An empty list
  // shows one of the two, depending on whether it is a search result.
  const bool empty = _currentContext && _currentContext->Conversations().IsEmpty();
  const bool search = _currentContext && _currentContext->IsSearchResult();
  ShowNode(noConvos, empty && !search);
  ShowNode(noSearchResults, empty && search);
}

int ConversationsListEnhancedScroll::GetNumberOfCells(ListView&) {
  return _currentContext ? _currentContext->Conversations().Count() : 0;
}

float ConversationsListEnhancedScroll::GetCellViewSize(ListView&, int) { return elementHeight; }

Handle<ListCell> ConversationsListEnhancedScroll::GetCellView(ListView& list, int dataIndex) {
  const auto row = list.GetCellView(conversationsListEnhancedScrollElement)
                       .As<ConversationsListEnhancedScrollElement>();
  if (!row || !_currentContext) return row;
  // Even indexes get the background, so rows 0, 2 and 4 alternate with plain ones.
  row->Fill(_currentContext->Conversations()[dataIndex], dataIndex % 2 == 0);
  return row;
}

}  // namespace tresk::social
