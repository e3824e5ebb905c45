/*
 * Runs the chat with one friend, from loading it to deleting it. The provider turns a friend id
 * into a ConversationPanelContext; the screen subscribes to the conversation inside it and hands
 * the same context to the delete popup, while the emoji picker gets a context with just the
 * friend. Emojis travel as message texts between "%%" marks and are recognised again when a
 * message row is filled. The sends go through SendWithToast, which tells the player of a failure
 * and returns a bool instead of throwing.
 */
#include "social/conversations/conversation_panel.h"

#include "analytics/analytics_manager.h"
#include "chat/emoji/emoji_panel.h"
#include "chat/filter/censorship.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/packs/chat_views.h"
#include "cloud/i_user_manager.h"
#include "cloud/presence/online_status_controller.h"
#include "cloud/presence/online_status_manager.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/api_errors.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/string_args.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_operations.h"
#include "social/friends/friends_panel.h"
#include "social/moderation/ban_hammer_controller.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::social {
namespace {

void ShowPart(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

void ShowSendError() {
  kit::ShowToast("MessageSendError", "Impossibile inviare il messaggio,\nriprova più tardi");
}

}  // namespace

// Without a user the id is empty, which SendEmojiMessage refuses as a recipient.
std::string FriendChatEmojiiContext::RecipientId() const {
  return user ? user->UserId : std::string();
}

namespace {

// The id is taken by value because the coroutine goes on after SendEmojiMessage, and the choice it
// was given, may be gone.
Promise<> SendToFriend(std::string recipientId, int emojiId) {
  const auto conversations = ServiceLocator::FriendsConversationsController();
  // The block ends the loading cover as soon as the send has settled, before the analytics event.
  if (!conversations) co_return;
  {
    const LoadingCover cover(0.5f);
    static_cast<void>(co_await SendWithToast(
        conversations->SendMessage(recipientId, Format("%%{0}%%", emojiId))));
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ProvocationSendemoji(ToText(emojiId));
  }
}

}  // namespace

void SendEmojiMessage(const chat::ChosenEmoji& chosen) {
  // A refused choice returns before Back, so the picker stays open.
  if (chosen.id < 1 || chosen.recipientId.empty()) return;
  SendToFriend(chosen.recipientId, chosen.id).Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

// A send can fail in two ways, by an exception or by an answer whose success is false. Settled
// turns the first into a value, so both end in the same toast and in false; only the logging
// differs.
Promise<bool> SendWithToast(Promise<chat::ChatSendMessageResponse> send) {
  const auto answer = co_await Settled(send);
  if (!answer) {
    // A line that the server refuses, as one sent too soon after many, is told and not a fault.
    if (answer.Error().Is<net::ApiResponseException>()) {
      LogWarning("[Conversation] The message was not sent: {0}", answer.Error().Message());
    } else {
      LogException(answer.Error());
    }
    ShowSendError();
    co_return false;
  }
  if (!answer.Value().success) {
    ShowSendError();
    co_return false;
  }
  co_return true;
}

// The provider.

navigation::ContextPromise ConversationContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  LogDebug("ConversationContextProvider START GET CONTEXT");
  const auto friendId = args.As<StringProviderArgs>();
  // A missing id gives a null context without a toast, whereas a failed load shows one and then
  // throws on, so whoever awaits the context sees the error.
  if (!friendId || friendId->value.empty()) {
    LogError("ConversationController context with null user!");
    co_return nullptr;
  }
  const auto loaded = co_await Settled(
      ServiceLocator::FriendsConversationsController()->LoadConversation(friendId->value));
  if (!loaded) {
    LogException(loaded.Error());
    kit::ShowToast("Conversation_CannotLoad",
                   "ERRORE DURANTE IL CARICAMENTO DELLA CONVERSAZIONE. RIPROVA PIU' TARDI.");
    loaded.Error().Throw();
  }
  // Kept so that GetNotificationCount can read the unread messages later; until a first load has
  // succeeded the count is 0.
  _context = MakeRef<ConversationPanelContext>(loaded.Value());
  co_return _context;
}

int ConversationContextProvider::GetNotificationCount() const {
  return _context && _context->Conversation ? _context->Conversation->UnreadMessages() : 0;
}

void ConversationContextProvider::UpdateNotifications() {
  onNotificationUpdated.Raise(GetNotificationCount());
}

// The screen.

void ConversationPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  // Bind reads _currentContext, so the old conversation must be unsubscribed before the context is
  // replaced. Otherwise it would go on calling Refresh on a screen that shows someone else.
  if (bound_) Bind(false);
  _currentContext = context.As<ConversationPanelContext>();
  if (!_currentContext) return;
  if (sender) sender->Fill(_currentContext->Conversation->Friend());
  // Builds one measuring row for each row prefab, and only while there are none, so a later Fill
  // reuses them. This comes before the scroller is filled, so that the rows are there when it
  // needs sizes.
  if (scroller && measuringList && scroller->fakeElements.IsEmpty()) {
    for (const auto& kind : scroller->prefabs) {
      const auto fake = measuringList->GetCellView(kind).As<ConversationPanelMessageElement>();
      if (!fake) continue;
      // Gives the measuring row the width of the visible list, which ComputedSize applies before
      // it measures.
      fake->widthSource = scroller->scroller;
      scroller->fakeElements.Add(fake);
    }
  }
  if (scroller) scroller->Fill(_currentContext->Conversation.Get());
  // A screen filled while inactive is bound by OnEnable instead; one enabled before it has a
  // context is bound here. Either order of the two calls works.
  if (IsActiveAndEnabled()) {
    Bind(true);
    Refresh();
  }
}

void ConversationPanelFiller::OnEnable() {
  if (!_currentContext) return;
  Bind(true);
  Refresh();
}

void ConversationPanelFiller::OnDisable() {
  if (!_currentContext || !bound_) return;
  const auto& conversation = _currentContext->Conversation;
  // An empty conversation has no first message to report, and index 0 would be out of range.
  if (!conversation->MessageList().IsEmpty()) {
    Friends_SetMessagesStatus(conversation->FriendID(), conversation->MessageList()[0].id, true,
                              false)
        .Forget();
  }
  Bind(false);
}

// Needs a current context, which the callers check. The status manager may be unregistered; the
// conversation's own events are handled all the same.
void ConversationPanelFiller::Bind(bool on) {
  bound_ = on;
  const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>();
  const auto& conversation = _currentContext->Conversation;
  if (!on) {
    if (statuses) statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
    conversation->OnNewMessage.Unsubscribe(*this);
    conversation->OnReadStatusChanged.Unsubscribe(*this);
    return;
  }
  if (statuses) {
    statuses->OnUserOnlineStatusChanged.Subscribe(this, &ConversationPanelFiller::StatusesChanged);
  }
  conversation->OnNewMessage.Subscribe(this, &ConversationPanelFiller::Refresh);
  conversation->OnReadStatusChanged.Subscribe(this, &ConversationPanelFiller::Refresh);
}

void ConversationPanelFiller::StatusesChanged(
    const OrderedMap<std::string, std::string>& statuses) {
  if (!_currentContext || !onlineStatusController) return;
  // The map may hold other users too. If the friend is not in it, the status on show stays.
  if (const auto* status = statuses.Find(_currentContext->Conversation->FriendID())) {
    onlineStatusController->SetStatus(*status);
  }
}

void ConversationPanelFiller::Refresh() {
  if (!_currentContext) return;
  const auto& conversation = _currentContext->Conversation;
  const auto friendUser = conversation->Friend();
  LogDebug("GOT CONVERSATION CONTEXT WITH USER {0} with new messages? {1}",
           friendUser ? friendUser->DisplayName() : std::string(), conversation->UnreadMessages());
  if (onlineStatusController) {
    onlineStatusController->SetStatus(friendUser ? Optional<std::string>(friendUser->OnlineStatus())
                                                 : Optional<std::string>());
  }
  onRefresh.Raise();
  // Until the ban controller is initialized the player counts as not banned. A temporary ban swaps
  // the field for the timer and its notice; a permanent one shows its notice without a timer.
  const auto bans = ServiceLocator::BanHammerController();
  const bool banned = bans && bans->Initialized() && bans->IsBannedFromChat();
  const bool permanent = banned && bans->IsChatBanPermanent();
  if (inputField) inputField->GetNode().SetActive(!banned);
  if (chatBanTimer) chatBanTimer->GetNode().SetActive(banned && !permanent);
  ShowPart(temporaryChatBan, banned && !permanent);
  ShowPart(permanentChatBan, banned && permanent);
  if (banned && !permanent && chatBanTimer) {
    const auto ban = bans->GetContext().ChatBanData();
    // The countdown starts only when the ban data carries an end time.
    if (ban && ban->BanEndTime()) {
      chatBanTimer->Initialize(*ban->BanEndTime(), {}, true);
      chatBanTimer->StartTimer();
    }
  }
}

Promise<> ConversationPanelFiller::SendChat(std::string text) {
  if (!_currentContext || text.empty()) co_return;
  // A reference of its own keeps the conversation alive during the send, even if the screen is
  // filled with another one meanwhile.
  const auto conversation = _currentContext->Conversation;
  const LoadingCover cover(0.5f);
  static_cast<void>(co_await SendWithToast(conversation->SendMessage(text)));
}

// The end of an edit does not always mean sending. While the keyboard is still visible the text is
// left alone; Done sends it and clears the field; any other status clears it unsent. SendChat
// takes its text by value, so clearing the field cannot change what is being sent.
void ConversationPanelFiller::OnEndEdit(const std::string& message) {
  if (!inputField) return;
  const auto status = inputField->Keyboard();
  if (status == KeyboardStatus::Visible) return;
  if (status == KeyboardStatus::Done) SendChat(message).Forget();
  inputField->SetTextWithoutNotify("");
}

void ConversationPanelFiller::EmojiButton() {
  const auto bans = ServiceLocator::BanHammerController();
  // A banned player gets the ban toast instead of the picker, as the emoji would be sent as a chat
  // message.
  if (bans && bans->Initialized() && bans->IsBannedFromChat()) {
    bans->OpenChatBanToast();
    return;
  }
  if (!_currentContext) return;
  ServiceLocator::Navigator()
      ->Open(kEmojiChatPanel,
             MakeRef<FriendChatEmojiiContext>(_currentContext->Conversation->Friend()))
      .Forget();
}

void ConversationPanelFiller::DeleteConversation() {
  if (!_currentContext) return;
  ServiceLocator::Navigator()->Open(kDeleteConversationPopup, _currentContext).Forget();
}

// A message.

bool ConversationPanelMessageElement::IsEmoji(const std::string& content) {
  // Four characters are the least that hold both marks. Without that check "%%" or "%%%" would
  // pass, with the same characters counted as start and end.
  return content.size() >= 4 && content.starts_with("%%") && content.ends_with("%%");
}

Optional<int> ConversationPanelMessageElement::EmojiIdOf(const std::string& content) {
  if (!IsEmoji(content)) return {};
  std::string rest = content;
  // Strips the marks pair by pair: "%%12%%" becomes "12%%", then "12", which parses to 12.
  // "%%hi%%" leaves "hi", which is no number, and so gives no id.
  for (size_t at = rest.find("%%"); at != std::string::npos; at = rest.find("%%")) {
    rest.erase(at, 2);
  }
  const auto id = TryParseInt64(rest);
  // Parsing in 64 bits lets a number too large for int be refused rather than wrapped: 3000000000
  // parses but exceeds INT32_MAX, so there is no id.
  if (!id || *id < 0 || *id > INT32_MAX) return {};
  return static_cast<int>(*id);
}

void ConversationPanelMessageElement::ShowName(const Ref<data::TreskUser>& user) {
  if (!userName) return;
  const auto me = data::CurrentUser();
  if (user && me && user->UserId == me->UserId) {
    userName->SetText(Localization::TextOr("ChatYourName", "TU"));
  } else {
    userName->SetText(user ? data::TreskUser::FormatUserName(user->DisplayName()) : "");
  }
}

void ConversationPanelMessageElement::Fill(const chat::ConversationMessage& shown,
                                           const Ref<data::TreskUser>& user) {
  // The cast is unchecked, so this row may only be given messages that really are
  // FriendChatMessage objects.
  const auto& message_ = static_cast<const FriendChatMessage&>(shown);
  if (!message_.IsMessageContinuation && userInfo) userInfo->Fill(user);
  ShowName(user);
  // A content between "%%" that names no emoji is a player's text like any other.
  if (const auto emojiId = EmojiIdOf(message_.content)) {
    // Both branches set both nodes, since a reused row may still show the other kind of content.
    ShowPart(emojiObject, true);
    ShowPart(messageBubble, false);
    if (emojii) {
      emojii->id = *emojiId;
      emojii->animated = true;
    }
  } else {
    ShowPart(emojiObject, false);
    ShowPart(messageBubble, true);
    // Censoring happens on display; the stored message keeps its text.
    if (message) message->SetText(Text::Literal(chat::Censorship::Censor(message_.content)));
  }
  if (dateTimeFiller) dateTimeFiller->Fill(message_.When());
  for (const Node& node : disableForContinuation) ShowPart(node, !message_.IsMessageContinuation);
  // Settles the layout at once, so the row already has its new size when Fill returns.
  if (contentRoot) Layout::RebuildNow(contentRoot);
}

float ConversationPanelMessageElement::ComputedSize() const {
  if (!contentRoot) return 0;
  // The width has to be set before the rebuild, because the height of wrapped text depends on it.
  // A row without a width source measures at the width it has.
  if (widthSource) GetNode().SetWidth(widthSource->GetNode().Size().x);
  Layout::RebuildNow(GetNode());
  return Layout::PreferredSize(contentRoot, 1);
}

void ConversationPanelMessageElement::Clear() {
  if (userInfo) userInfo->ClearUI();
  if (userName) userName->SetText("");
  if (message) message->SetText("");
  if (emojii) emojii->id = 0;
  ShowPart(emojiObject, false);
}

// Deleting.

void DeleteConversationPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto conversation = context.As<ConversationPanelContext>();
  // Any other kind of context clears the reference, and DeleteButton then does nothing.
  _conversation = conversation ? conversation->Conversation : nullptr;
}

void DeleteConversationPopupFiller::DeleteButton() {
  if (!_conversation) return;
  _conversation->Delete();
  // The popup opens from the conversation screen and from a row of the list; both ways lead on to
  // the friends panel.
  ServiceLocator::Navigator()->Open(kFriendsPanel).Forget();
}

// The emoji picker.

void FriendsChatEmojiFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto friendContext = context.As<FriendChatEmojiiContext>();
  // A context of another kind leaves the earlier friend and the panel as they are.
  if (!friendContext) return;
  LogDebug("GOT CONTEXT");
  currentContext = friendContext;
  if (!panel) return;
  // The emojis come in the emoji bundle's packs, which the chat keeps apart from the phrases.
  if (const auto packs = ServiceLocator::ChatPackInitializer()) {
    const auto both = MakeRef<chat::ChatPackConfig>();
    both->packs = packs->chatPackConfig->packsMegaPack;
    both->packs.AddRange(packs->chatPackConfig->packs);
    // The cache is rebuilt only after both pack lists are in, so that it covers them both.
    both->ReloadCacheForced();
    panel->chatPackManager = MakeRef<chat::ChatPackManager>(both);
  }
  // The callback captures this filler, so the panel must not call it once the filler is gone.
  panel->sendContent = [this](const std::string& content) { return Send(content); };
  panel->Refresh();
}

/// The picker closes at once; the emoji counts as sent, and becomes recent, once the chat took it.
Promise<> FriendsChatEmojiFiller::Send(std::string content) {
  // The user is read before the first wait, so a later Fill cannot redirect this send to another
  // friend.
  const auto user = currentContext ? currentContext->user : nullptr;
  ServiceLocator::Navigator()->Back().Forget();
  if (!user) throw InvalidOperationError("No friend to send to");
  const auto conversations = ServiceLocator::FriendsConversationsController();
  bool sent = false;
  {
    const LoadingCover cover(0.5f);
    sent = co_await SendWithToast(conversations->SendMessage(user->UserId, content));
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    if (const auto emojiId = ConversationPanelMessageElement::EmojiIdOf(content))
      analytics->SendEvent_ProvocationSendemoji(ToText(*emojiId));
  }
  // SendWithToast has already told the player and returned false; throwing passes the failure on
  // to the panel that called sendContent.
  if (!sent) throw InvalidOperationError("The emoji was not sent");
}

Handle<chat::IConversation> ConversationPanelContext::ChatConversation() const {
  return Handle<chat::IConversation>(Conversation.Get());
}

}  // namespace tresk::social
