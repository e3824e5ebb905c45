/*
 * Shows the older table's chat and carries its lines from one hand's panel to the next. Received
 * messages pass through OnMessageReceived, which filters, shows and keeps them, while Start shows
 * the kept ones again. The kept list is static and shared by all panels, so it outlives the one
 * that filled it. Censoring happens both on sending and on showing.
 */
#include "chat/legacy/chat_panel.h"

#include "chat/filter/censorship.h"
#include "chat/table/chat_button.h"
#include "chat/table/chat_services.h"
#include "chat/table/table_chat.h"
#include "cloud/i_user_manager.h"
#include "data/tables/play_settings.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "match/rooms/i_current_room.h"
#include "navigation/navigator.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::chat {

namespace {

constexpr int kKept = 15;

List<ChatPanel::ChatPanelMessage>& Kept() { return Singleton<List<ChatPanel::ChatPanelMessage>>(); }

}  // namespace

// Without a game, or with no previous score, this counts as the first hand, and Start then clears
// the kept lines instead of showing them.
void ChatPanel::Inject(Container& container) {
  chatService_ = container.TryResolve<IChatService>();
  room_ = container.TryResolve<match::ICurrentRoom>();
  const auto game = container.TryResolve<rules::Game>();
  firstHand_ = !game || game->MatchState->previousScore.empty();
}

void ChatPanel::Start() {
  if (firstHand_) return ClearMatchChat();
  // Replays through ChatMessageReceived rather than OnMessageReceived, so the lines are not kept a
  // second time and the counter stays as it is.
  for (const auto& message : List<ChatPanelMessage>(Kept())) {
    ChatMessageReceived(message.content, message.player, false);
  }
}

void ChatPanel::OnEnable() {
  if (chatService_) chatService_->MessageReceived.Subscribe(this, &ChatPanel::OnMessageReceived);
}

void ChatPanel::OnDisable() {
  if (chatService_) chatService_->MessageReceived.Unsubscribe(*this);
}

// Text that is empty once censored and trimmed is not sent, and without a service the typed text
// stays in the input. The statistic rises only when there is a current user.
void ChatPanel::SendChatMessage() {
  if (!input) return;
  const std::string censored = Censorship::Censor(input->GetText());
  if (censored.empty() || !chatService_) return;
  chatService_->Send(0, {.content = censored});
  input->SetTextWithoutNotify("");
  if (const auto users = ServiceLocator::UserManager(); users && users->CurrentUser()) {
    users->CurrentUser()->Statistics().Total.ChatSent += 1;
  }
}

void ChatPanel::OnMessageReceived(const ChatMessageReceivedEventArgs& received) {
  // With chat switched off a message is neither shown nor kept, so it will not appear on the next
  // hand either.
  if (!Singleton<data::PlaySettings>().Chat) return;
  const std::string& content = received.message.content;
  if (content.empty() || content == "Continue") return;
  const auto navigator = ServiceLocator::Navigator();
  // Unread means sent by someone other than the local player, whose index is 0, while the chat
  // panel is not the current one. Without a room nothing is unread.
  const bool unread = room_ && room_->GetLocalPlayerIndex(received.senderPosition) != 0 &&
                      (!navigator || navigator->CurrentPanel != kTableChatPanel);
  ChatMessageReceived(content, received.senderPosition, unread);
  // Keeps the text as received; ChatMessageReceived censors it again at each replay. Adding a 16th
  // line drops the oldest.
  Kept().Add({received.senderPosition, content});
  if (Kept().Count() > kKept) Kept().RemoveAt(0);
}

void ChatPanel::ChatMessageReceived(const std::string& content, int player, bool incrementCounter) {
  const std::string filtered = Censorship::Censor(content);
  if (filtered.empty()) return;
  const Node line = Instantiate(chatMessagePrefab, chatScrollContent, "Line");
  const auto view = line.Get<ChatMessageUI>();
  std::string prefix;
  if (room_) {
    const auto players = room_->GetPlayers();
    if (const auto sender = players.At(player)) {
      prefix = Format("<b>{0}:</b> ", Text::Literal((*sender)->DisplayName()));
    }
  }
  if (view && view->content) view->content->SetText(prefix + Text::Literal(filtered));
  if (view && view->playerIndicator) view->playerIndicator->color = GetPlayerIndicatorColor(player);
  if (materialTable) return;
  if (incrementCounter && chatCounter) chatCounter->IncrementCounter();
}

Color ChatPanel::GetPlayerIndicatorColor(int player) const {
  const int seats = room_ ? room_->GetPlayers().Count() : 2;
  switch (player) {
    case 0:
      return {0, 1, 0, 1};
    case 1:
      // Seat 1 is light blue at a table of four and red otherwise, also without a room, which
      // counts as two seats.
      return seats == 4 ? Color{0, 181 / 255.f, 1, 1} : Color{1, 0, 0, 1};
    case 2:
      return {1, 0, 0, 1};
    case 3:
      return {1, 235 / 255.f, 4 / 255.f, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void ChatPanel::ClearMatchChat() { Kept().Clear(); }

const List<ChatPanel::ChatPanelMessage>& ChatPanel::MatchChat() { return Kept(); }

}  // namespace tresk::chat
