/*
 * Carries match chat either through the online session or straight back to local listeners.
 * Online, a message is sent as JSON in a chat move, and arriving moves are parsed and raised as
 * MessageReceived; offline, Send raises the event itself. Both pass ready-made chat moves on to
 * the room.
 */
#include "chat/table/chat_services.h"

#include "match/join/game_session_provider.h"
#include "match/rooms/i_current_room.h"
#include "multiplayer/session/game_session.h"
#include "multiplayer/session/handlers.h"
#include "multiplayer/session/moves.h"
#include "platform/base/clock.h"

namespace tresk::chat {

namespace {

constexpr double kRepeatSeconds = 3;

}  // namespace

OnlineChat::OnlineChat(Ref<match::GameSessionProvider> gameSessionProvider,
                       Ref<match::ICurrentRoom> room)
    : sessions_(std::move(gameSessionProvider)), room_(std::move(room)) {
  if (const auto session = sessions_->GameSession()) {
    session->ChatMoveHandler()->MoveReceived.Subscribe(this, &OnlineChat::OnChatMove);
  }
}

// The position is not sent: the receiving side works it out from the move's sender. Nobody waits
// for the result.
void OnlineChat::Send(int /*senderPosition*/, const MatchChatMessage& message) {
  const auto session = sessions_->GameSession();
  if (!session || !session->Alive()) return;
  multiplayer::ChatMove move;
  move.Text = ToJson(message);
  session->ChatMoveHandler()->Send(move).Forget();
}

Promise<> OnlineChat::SendChatMove(const multiplayer::ChatMove& move) {
  return room_->SendChat(move);
}

void OnlineChat::OnChatMove(const multiplayer::ChatMove& move) {
  const LastMessageData data{.sender = move.Sender ? move.Sender->PlayerId : std::string(),
                             .content = move.Text.ValueOrDefault(),
                             .time = DateTime::Now()};
  // Compares with the last accepted message, whose time a dropped repeat leaves alone: equal texts
  // at 0, 2 and 4 seconds give two messages, the first and the third.
  if (lastMessage_ && lastMessage_->sender == data.sender &&
      lastMessage_->content == data.content &&
      std::abs((data.time - lastMessage_->time).TotalSeconds()) < kRepeatSeconds) {
    return;
  }
  const auto json = Json::TryParse(data.content);
  // Text that is no JSON object is ignored and does not become the last message.
  if (!json || !json->IsObject()) return;
  const auto message = FromJsonValue<MatchChatMessage>(*json);
  lastMessage_ = data;
  if (!MessageReceived.HasSubscribers()) return;
  const auto session = sessions_->GameSession();
  // -1 stands for a sender whose place is unknown, because the session or the sender is missing.
  const int position = session && move.Sender
                           ? session->ConnectedPlayersHandler()->MatchOrderForPlayer(move.Sender)
                           : -1;
  MessageReceived.Raise({.senderPosition = position, .message = message});
}

OfflineChat::OfflineChat(Ref<match::ICurrentRoom> room) : room_(std::move(room)) {}

void OfflineChat::Send(int senderPosition, const MatchChatMessage& message) {
  // Listeners run before Send returns, with the position the caller gave.
  MessageReceived.Raise({.senderPosition = senderPosition, .message = message});
}

Promise<> OfflineChat::SendChatMove(const multiplayer::ChatMove& move) {
  return room_->SendChat(move);
}

}  // namespace tresk::chat
