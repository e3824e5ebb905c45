#pragma once

#include "chat/moves/chat_move_format.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"

namespace tresk::match {
struct ChatMove;
class GameSessionProvider;
class ICurrentRoom;
}  // namespace tresk::match

namespace tresk::chat {

struct ChatMessageReceivedEventArgs {
  int senderPosition = 0;
  MatchChatMessage message;
};

/// What the local player says at the table: moves of the pick-list chat, which come back through
/// the room, and the plain messages of the older free-table chat.
class IChatService {
 public:
  virtual ~IChatService() = default;

  void Send(const MatchChatMessage& message) { Send(0, message); }
  virtual void Send(int senderPosition, const MatchChatMessage& message) = 0;
  virtual Promise<> SendChatMove(const match::ChatMove& move) = 0;

  Event<const ChatMessageReceivedEventArgs&> MessageReceived;
};

/// Over the match session: a text that the same player repeats within 3 seconds is heard once.
class OnlineChat : public RefCounted, public IChatService {
 public:
  OnlineChat(Ref<match::GameSessionProvider> gameSessionProvider, Ref<match::ICurrentRoom> room);

  void Send(int senderPosition, const MatchChatMessage& message) override;
  Promise<> SendChatMove(const match::ChatMove& move) override;

 private:
  struct LastMessageData {
    std::string sender;
    std::string content;
    DateTime time;
  };

  void OnChatMove(const match::ChatMove& move);

  Ref<match::GameSessionProvider> sessions_;
  Ref<match::ICurrentRoom> room_;
  Optional<LastMessageData> lastMessage_;
};

/// Nothing leaves the device: a plain message comes straight back, and a move through the room.
class OfflineChat : public RefCounted, public IChatService {
 public:
  explicit OfflineChat(Ref<match::ICurrentRoom> room);

  void Send(int senderPosition, const MatchChatMessage& message) override;
  Promise<> SendChatMove(const match::ChatMove& move) override;

 private:
  Ref<match::ICurrentRoom> room_;
};

}  // namespace tresk::chat
