/*
 * Runs an older conversation screen, the rows that open it, and a separate source for a recycling
 * message list. A row passes its conversation in NavParameters; entering fills the header,
 * subscribes to incoming messages and, after the panel's own entry, builds the bubbles. Typed text
 * and emojis meet in SendContent, which shows and stores the message before the send completes,
 * and Send takes both back on failure. A new message's day is compared with the last stored one,
 * so its bubble has to be added before the message joins the conversation.
 */
#include "social/conversations/legacy/older_conversation.h"

#include <cmath>

#include "chat/emoji/emoji_panel.h"
#include "chat/filter/censorship.h"
#include "chat/table/game_chat_ui.h"
#include "cloud/presence/online_status_controller.h"
#include "cloud/presence/online_status_manager.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversations_list.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"

namespace tresk::social::legacy {
namespace {

constexpr double kSpinnerAfterSeconds = 0.5;
/// How near the bottom the view must be for a new message to scroll it down.
constexpr float kNearBottom = 0.05f;

void ShowPart(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

/// The first instant of the message's day, where the player is.
DateTime LocalDay(DateTime date) { return date.ToLocalTime().Date(); }

DateTime LastDateOf(const Conversation& conversation) {
  return conversation.messages.IsEmpty() ? DateTime::MinValue()
                                         : DateOf(conversation.messages.Last());
}

// With no current user this is false, so AddMessage gives the message the peer's name and bubble.
bool IsMine(const cloud::Message& message) {
  const auto me = data::CurrentUser();
  return me && message.from == me->UserId;
}

}  // namespace

Handle<social::MessageContent> TemplateMessageContentFactory::Create(const cloud::Message* msg,
                                                                     const std::string& userName,
                                                                     const Template& bubble,
                                                                     Node parent) {
  if (!msg || !bubble) return {};
  const Node made = ContainerOf(parent).Instantiate(bubble, parent, "Message");
  const auto content = made.Get<social::MessageContent>();
  // The component is looked for on the made node itself. A template without one would leave a
  // stray node under the parent, so that node is destroyed first.
  if (!content) {
    made.Destroy();
    return {};
  }
  const FriendChatMessage shown(msg->id, msg->from, msg->dateTime, msg->content);
  content->Show(&shown, userName);
  return content;
}

// The panel.

Promise<> ConversationPanel::OnEnter() {
  const auto parameters = navigationParameters.As<NavParameters>();
  if (!parameters) {
    LogError("navigation parameters null");
    co_await AnimatedNavPanel::OnEnter();
    co_return;
  }
  conversation = parameters->conversation;
  SetHeader();
  ShowPart(spinner, true);
  if (messagesLayout) {
    messagesLayout.DestroyChildren();
    // Out of view while the bubbles are laid out.
    messagesLayout.SetAnchors({2, 1}, {3, 1});
  }
  Subscribe(true);
  InputChanged("");
  co_await AnimatedNavPanel::OnEnter();
  // Building waits for the base class's entry to finish; until then the spinner shows and the
  // content stays out of view.
  StartRoutine(Enter());
}

// A failure while filling is logged and told in a toast instead of escaping, so the spinner is
// hidden on both paths.
Routine ConversationPanel::Enter() {
  try {
    FillScroll();
  } catch (...) {
    LogException(ErrorPtr::Current());
    kit::ShowToast("Conversation_CannotLoad",
                   "ERRORE DURANTE IL CARICAMENTO DELLA CONVERSAZIONE. RIPROVA PIU' TARDI.");
  }
  ShowPart(spinner, false);
  co_return;
}

Promise<> ConversationPanel::OnExit() {
  Subscribe(false);
  co_await AnimatedNavPanel::OnExit();
}

void ConversationPanel::Subscribe(bool on) {
  auto& received = Shared<MessagesController>().NewMessageReceived;
  // Dropping an earlier subscription first keeps a second entry from delivering one message twice,
  // and is all that leaving needs.
  received.Unsubscribe(*this);
  if (on) received.Subscribe(this, &ConversationPanel::NewMessageReceived);
}

void ConversationPanel::SetHeader() {
  if (!conversation) return;
  const auto& peer = conversation->user;
  if (userInfo) userInfo->Fill(peer);
  if (!onlineStatus) return;
  const std::string status = peer ? peer->OnlineStatus() : std::string();
  if (status == cloud::OnlineStatusManager::STATUS_ONLINE) {
    onlineStatus->SetOnline();
  } else if (status == cloud::OnlineStatusManager::STATUS_PLAYING) {
    onlineStatus->SetPlaying();
  } else {
    onlineStatus->SetOffline();
  }
}

void ConversationPanel::FillScroll() {
  if (!conversation) return;
  const auto me = data::CurrentUser();
  // Both sides are compared in UTC, and a message at the very instant of deletion stays hidden.
  // Without a current user the limit is MinValue, so no delete time applies.
  const DateTime deleted =
      me ? conversation->GetDeleteTime(*me).ToUniversalTime() : DateTime::MinValue();
  auto shown = conversation->messages.Where(
      [&](const cloud::Message& message) { return DateOf(message).ToUniversalTime() > deleted; });
  // Drops messages from the front: with 45 left and a limit of 30, the first 15 go.
  if (shown.Count() > maxMessagesCount) shown.RemoveRange(0, shown.Count() - maxMessagesCount);
  Node centre;
  DateTime lastDate = DateTime::MinValue();
  for (const auto& message : shown) {
    // The previous shown message's date is passed along, since the one-argument overload would
    // compare with the conversation's last message, which is already stored.
    const auto bubble = AddMessage(message, lastDate);
    lastDate = DateOf(message);
    // The first unread message from the peer becomes the scroll target; with none, the node stays
    // empty and the view goes to the bottom.
    if (!centre && bubble && !message.seen && message.from == conversation->userId) {
      centre = bubble->GetNode();
    }
  }
  ResetScroll(centre);
}

Handle<social::MessageContent> ConversationPanel::AddMessage(const cloud::Message& message) {
  // Meant for a message not yet in the conversation: once stored, it would be compared with itself
  // and no change of day would be seen.
  return AddMessage(message, conversation ? LastDateOf(*conversation) : DateTime::MinValue());
}

Handle<social::MessageContent> ConversationPanel::AddMessage(const cloud::Message& message,
                                                             DateTime lastDate) {
  if (!messagesLayout) return {};
  const DateTime date = DateOf(message);
  // Days are compared in local time, so a message at 00:10 after one at 23:50 gets a separator. So
  // does the first message, whose previous date is MinValue.
  if (dateSeparator && LocalDay(date) > LocalDay(lastDate)) {
    const Node separator =
        ContainerOf(messagesLayout).Instantiate(dateSeparator, messagesLayout, "DateSeparator");
    if (const auto label = separator.GetInChildren<Text>()) {
      label->SetText(Text::Literal(date.ToLocalTime().ToString("dd/MM/yyyy")));
    }
  }
  const bool mine = IsMine(message);
  std::string name = Localization::TextOr("ChatYourName", "TU");
  if (!mine) {
    const auto& peer = conversation ? conversation->user : nullptr;
    name = peer ? data::TreskUser::FormatUserName(peer->DisplayName()) : std::string();
  }
  return msgFactory.Create(&message, name, mine ? ownMessage : otherMessage, messagesLayout);
}

void ConversationPanel::ResetScroll(Node centerOn) {
  // A settle still waiting for its frame is stopped, so an older target can't move the view after
  // the newer one.
  settling_.Stop();
  settling_ = StartRoutine(SettleScroll(std::move(centerOn)));
}

Routine ConversationPanel::SettleScroll(Node centerOn) {
  if (!messagesLayout) co_return;
  Layout::RebuildNow(messagesLayout);
  co_await NextFrame();
  Layout::RebuildNow(messagesLayout);
  co_await EndOfFrame();
  // Brings the content back across the view's width, undoing the anchors set in OnEnter.
  messagesLayout.SetAnchors({0, 1}, {1, 1});
  if (!messages) co_return;
  const float height = messagesLayout.Size().y;
  float position = 0;
  if (centerOn && height > 0) {
    // 0 is the bottom and 1 the top. Content 1000 high with the bubble at y -750 gives (1000 -
    // 750) / 1000 = 0.25; the height check avoids a division by zero.
    position = std::clamp(std::abs((height + centerOn.AnchoredPosition().y) / height), 0.0f, 1.0f);
  }
  messages->SetVerticalNormalizedPosition(position);
}

void ConversationPanel::NewMessageReceived(const MessageReceivedEventArgs& args) {
  if (!conversation || args.message.from != conversation->userId) return;
  // The bubble comes first, while the last stored message is still the previous one for the day
  // comparison.
  AddMessage(args.message);
  conversation->messages.Add(args.message);
  conversation->SetAsRead();
  if (messages && messages->VerticalNormalizedPosition() <= kNearBottom) ResetScroll();
}

void ConversationPanel::DeleteConversation() {
  const auto me = data::CurrentUser();
  // No message is removed: FillScroll hides those not later than this time, so messages that come
  // afterwards still show.
  if (conversation && me) conversation->SetDeleteTime(*me, DateTime::UtcNow());
  BackFromHere();
}

// Writing.

void ConversationPanel::InputChanged(const std::string& value) {
  const bool hasText = !Trim(value).empty();
  ShowPart(sendButton, hasText);
  ShowPart(writeButton, !hasText);
}

void ConversationPanel::WriteButton() {
  if (input) input->ActivateInputField();
}

void ConversationPanel::OnInputChanged(const std::string& data) {
  // Changes reported once the keyboard is cancelled are ignored, which keeps the draft in
  // _inputData for OnEndEdit to put back.
  if (input && input->Keyboard() == KeyboardStatus::Canceled) return;
  _inputData = chat::WithoutSupplementaryCharacters(data);
  // Written back without notifying, so the correction doesn't call this method again.
  if (input && _inputData != data) input->SetTextWithoutNotify(_inputData);
  InputChanged(_inputData);
}

void ConversationPanel::OnEndEdit(const std::string&) {
  if (!input) return;
  const auto status = input->Keyboard();
  if (status == KeyboardStatus::Canceled) input->SetTextWithoutNotify(_inputData);
  if (status == KeyboardStatus::Done) SendButton();
}

void ConversationPanel::SendButton() {
  const std::string text = input ? input->GetText() : _inputData;
  // Trimming and censoring happen here, for typed text; the emoji panel's content goes straight to
  // SendContent.
  SendTyped(chat::Censorship::Censor(Trim(text))).Forget();
}

Promise<> ConversationPanel::SendTyped(std::string content) {
  // A failed send has been told on screen already, and an empty field sends nothing.
  static_cast<void>(co_await Settled(SendContent(std::move(content))));
}

Promise<> ConversationPanel::SendContent(std::string content) {
  if (content.empty()) throw InvalidOperationError("Trying to send empty message");
  // The field is cleared without a notification, so OnInputChanged doesn't run and the draft and
  // buttons are reset by hand.
  if (input) input->SetTextWithoutNotify("");
  _inputData.clear();
  InputChanged("");
  if (!conversation || !conversation->user) throw InvalidOperationError("Trying to send nowhere");
  const auto message =
      MessagesController::CreateMessage(*conversation->user, content, DateTime::UtcNow());
  // Shown and stored ahead of the reply. The handle goes to Send, which needs it to remove the
  // bubble on failure.
  const auto bubble = AddMessage(message);
  conversation->messages.Add(message);
  ResetScroll();
  co_await Send(std::move(content), bubble);
}

Promise<> ConversationPanel::Send(std::string content, Handle<social::MessageContent> bubble) {
  const RoutineHandle spinnerLater = StartRoutine(ShowSpinnerLater(bubble));
  const auto sent =
      co_await Settled(Shared<MessagesController>().SendMessageToUser(conversation->user, content));
  // Stopped before the outcome is looked at, so a late timer can't turn the spinner on after a
  // success.
  spinnerLater.Stop();
  if (sent) {
    if (bubble) ShowPart(bubble->spinner, false);
    co_return;
  }
  kit::ShowToast("MessageSendError", "Impossibile inviare il messaggio,\nriprova più tardi");
  if (bubble) bubble->GetNode().Destroy();
  // Takes the message back out of the record, matched by not coming from the peer, by equal
  // content and by an id that is still empty.
  conversation->messages.RemoveAll([&](const cloud::Message& each) {
    return each.from != conversation->userId && each.content == content && each.id.empty();
  });
  // The error goes on after the clean-up: SendTyped absorbs it, while the emoji panel's callback
  // gets it through SendContent's promise.
  sent.Error().Throw();
}

Routine ConversationPanel::ShowSpinnerLater(Handle<social::MessageContent> bubble) {
  co_await Delay(kSpinnerAfterSeconds);
  if (bubble) ShowPart(bubble->spinner, true);
}

void ConversationPanel::EmojiButton() {
  if (emoji) emoji->TogglePanel();
}

// The older message scroller.

void ConversationPanelEnhancedScroller::OnEnable() {
  if (!scroller) return;
  scroller->SetSource(this);
  scroller->onScrolled.Subscribe(this, &ConversationPanelEnhancedScroller::Scrolled);
  scroller->onCellVisibilityChanged.Subscribe(
      this, &ConversationPanelEnhancedScroller::CellVisibilityChanged);
}

void ConversationPanelEnhancedScroller::OnDisable() {
  if (!scroller) return;
  scroller->onScrolled.Unsubscribe(*this);
  scroller->onCellVisibilityChanged.Unsubscribe(*this);
}

void ConversationPanelEnhancedScroller::Fill(List<FriendChatMessage> shown,
                                             Ref<data::TreskUser> peer) {
  messages = std::move(shown);
  user = std::move(peer);
  // Leaves the reload to LateUpdate, so several fills before it cost one reload.
  dirty = true;
}

void ConversationPanelEnhancedScroller::LateUpdate() {
  if (!dirty || !scroller) return;
  dirty = false;
  scroller->ReloadData(1);
}

void ConversationPanelEnhancedScroller::Refresh(List<FriendChatMessage> shown,
                                                Ref<data::TreskUser> peer, bool forceBottom) {
  // While locked, Scrolled ignores the movement that the reload and the jumps cause, so the
  // focused index keeps what the player had reached.
  locked = true;
  messages = std::move(shown);
  user = std::move(peer);
  dirty = false;
  if (scroller) scroller->ReloadData(1);
  const int focused = focusedMessageIdx;
  // An index of -1, or one past the end of a now shorter list, can't be returned to, so the view
  // goes to the last message.
  if (forceBottom || focused < 0 || focused >= messages.Count()) {
    JumpToLastMessage();
  } else {
    // With the focus at 9 and 11 messages now, the view returns to 9 and then slides to 10; with
    // 12 messages it stays at 9.
    JumpToMessage(focused, false);
    // A single new message under the one the player read slides into view.
    if (focused == messages.Count() - 2) JumpToMessage(focused + 1, true);
  }
  locked = false;
}

void ConversationPanelEnhancedScroller::JumpToMessage(int idx, bool animated) {
  if (!scroller || !scroller->GetNode().ActiveInHierarchy()) return;
  // Also covers JumpToLastMessage on an empty list, which asks for index -1.
  if (idx < 0 || idx >= messages.Count()) return;
  scroller->RefreshActiveCellViews();
  scroller->JumpToDataIndex(idx, {.scrollerOffset = 1,
                                  .cellOffset = 1,
                                  .seconds = animated ? scrollAnimationTime : 0,
                                  .ease = Ease::InOutSine});
}

void ConversationPanelEnhancedScroller::JumpToLastMessage() {
  JumpToMessage(messages.Count() - 1, false);
}

void ConversationPanelEnhancedScroller::Scrolled(float) {
  if (locked || messages.IsEmpty() || !scroller) return;
  int lastVisible = -1;
  for (const auto& cell : scroller->ActiveCells()) {
    if (cell && cell->IsShown()) lastVisible = std::max(lastVisible, cell->DataIndex());
  }
  if (lastVisible > 0) focusedMessageIdx = lastVisible;
}

void ConversationPanelEnhancedScroller::CellVisibilityChanged(ListCell& cell) {
  // Raised again whenever that row comes back into view, so a listener has to accept repeats.
  if (cell.IsShown() && cell.DataIndex() == messages.Count() - 1) EndOfScrollReached.Raise();
}

int ConversationPanelEnhancedScroller::GetNumberOfCells(ListView&) { return messages.Count(); }

Ref<data::TreskUser> ConversationPanelEnhancedScroller::SenderOf(
    const FriendChatMessage& message) const {
  const auto me = data::CurrentUser();
  return me && message.from == me->UserId ? me : user;
}

float ConversationPanelEnhancedScroller::GetCellViewSize(ListView&, int dataIndex) {
  auto& message = messages[dataIndex];
  // A measured size is kept in the message, so later calls skip the measuring. The 0 returned when
  // no measuring cell fits the kind is not stored, and the next call tries again.
  if (message.CellSize > 0) return message.CellSize;
  message.IsMessageContinuation = dataIndex > 0 && messages[dataIndex - 1].from == message.from;
  const std::string kind = message.MessageViewId();
  const auto measuring =
      fakeElements.Where([&](const auto& each) { return each && each->CellIdentifier() == kind; });
  if (measuring.IsEmpty()) return 0;
  measuring[0]->Fill(message, SenderOf(message));
  message.CellSize = measuring[0]->ComputedSize();
  return message.CellSize;
}

Handle<ListCell> ConversationPanelEnhancedScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& message = messages[dataIndex];
  const std::string kind = message.MessageViewId();
  const auto found =
      elements.Where([&](const CellTemplate& each) { return each.cellIdentifier == kind; });
  if (found.IsEmpty()) return {};
  const auto cell = list.GetCellView(found[0]).As<chat::ConversationPanelMessageElement>();
  if (cell) cell->Fill(message, SenderOf(message));
  return cell;
}

// The older list.

std::string LastMessageTime(DateTime lastMessage, DateTime now) {
  const DateTime local = lastMessage.ToLocalTime();
  // Counts whole 24-hour spans, not calendar dates: 20 hours gives 0 and the time, 30 hours gives
  // 1 and "yesterday", 50 hours gives 2 and the date.
  const auto days = static_cast<int64_t>(std::abs((now.ToLocalTime() - local).TotalDays()));
  if (days == 1) return Localization::TextOr("MessagesYesterday", "IERI");
  return local.ToString(days != 0 ? "dd/MM/yy" : "HH:mm");
}

void ConversationsListElement::Fill(const Conversation& shown, bool alternate) {
  convo = shown;
  ShowPart(alternateBG, alternate);
  if (infoPanel) infoPanel->Fill(shown.user);
  const bool unread = shown.NewMessagesCount() > 0;
  for (const Node& indicator : unreadIndicators) ShowPart(indicator, unread);
  if (shown.messages.IsEmpty()) return;
  const auto& last = shown.messages.Last();
  if (lastMessagePreview) {
    const FriendChatMessage preview(last.id, last.from, last.dateTime, last.content);
    lastMessagePreview->Show(&preview);
  }
  if (lastMessageTimeLabel) {
    lastMessageTimeLabel->SetText(Text::Literal(LastMessageTime(DateOf(last), DateTime::Now())));
  }
}

void ConversationsListElement::GoToConvo() {
  if (!convo) return;
  ServiceLocator::Navigator()
      ->Open(kOlderConversationPanel,
             MakeRef<navigation::NavigationParametersWrapper>(MakeRef<NavParameters>(*convo)))
      .Forget();
}

void ConversationsScrollview::SetItem(Node row, const Conversation& conversation) {
  try {
    // The row's component is cached after the first lookup; an empty cached handle is looked up
    // again on the next call.
    auto* found = cache.Find(row);
    if (!found || !*found) {
      cache.Set(row, row.Get<ConversationsListElement>());
      found = cache.Find(row);
    }
    if (!*found) return;
    // The stripe follows the conversation's position in the data, found by the peer's id, so
    // positions 0, 2 and 4 are shaded.
    const int index = data.FindIndex(
        [&](const Conversation& each) { return each.userId == conversation.userId; });
    (*found)->Fill(conversation, index % 2 == 0);
  } catch (...) {
    // A row that fails is logged here and the exception goes no further, so it doesn't interrupt
    // the caller.
    LogException(ErrorPtr::Current());
  }
}

}  // namespace tresk::social::legacy
