/*
 * Declares the records that chat messages travel in and the service that joins, leaves, writes to
 * and pages through channels. Callers work with IKorvexChat, which has one method per operation
 * and channel kind, while ChatService declares private forms of these operations that take the
 * kind as an argument. Results of requests come back through tasks, and messages from the socket
 * come through the three events. The service's shared state is its list of channels and a user id;
 * session and socket changes reach it through overrides of SocketService.
 */
#pragma once

#include <string>

#include "backend/adapters/socket_service.h"
#include "foundation/services/service_provider.h"
#include "platform/base/archive.h"
#include "platform/base/cancellation.h"
#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/net/api_records.h"
#include "platform/net/realtime_records.h"

namespace tresk::net {
class Session;
}

namespace tresk::backend {
class IKorvexClient;
class IKorvexSocket;
}  // namespace tresk::backend

namespace tresk::chat {

using ChannelKind = net::ChannelType;

/// One chat message as the game reads it. `content` is the JSON text of its content record.
struct ChatMessage {
  void Fields(Archive& field);
  std::string ToString() const;
  DateTime GetCreateTime() const;
  // Parses `content` afresh on each call and returns the record by value, so a change to the
  // result reaches the message only through SetContent. The caller picks T; messageType is not
  // consulted here.
  template <class T>
  T GetContent() const {
    return FromJson<T>(content);
  }
  // Replaces the whole text and leaves messageType as it was, so the caller has to set the type
  // that goes with T.
  template <class T>
  void SetContent(const T& data) {
    content = ToJson(data);
  }

  std::string channelId;
  ChannelKind channelType = ChannelKind::Room;
  std::string messageId;
  std::string messageType;
  std::string senderId;
  std::string senderName;
  std::string createTime;
  int64_t code = 0;
  std::string clubId;
  std::string roomName;
  std::string userIdOne;
  std::string userIdTwo;
  std::string content;
};

// Base of the content records. It holds only static constants, so a derived record carries no data
// beyond its own field, and both names can be reached through either record.
struct ChatMessageContent {
  static constexpr char CHAT_TEXT_MESSAGE[] = "ChatTextMessage";
  static constexpr char CHAT_EMOJI_MESSAGE[] = "ChatEmojiMessage";
};

struct ChatTextMessage : ChatMessageContent {
  // The string is the key in the JSON text: a message "hi" given to SetContent is kept as an
  // object whose "message" is "hi". Renaming the key would make texts written earlier unreadable
  // to GetContent.
  void Fields(Archive& field) { field("message", message); }

  std::string message;
};

struct ChatEmojiMessage : ChatMessageContent {
  void Fields(Archive& field) { field("emojiId", emojiId); }

  int emojiId = 0;
};

// Holds the channel type as a plain number and the content as text, whereas the send methods take
// a ChannelKind and a Json, so both are converted when the request is filled.
struct ChatSendMessageRequest {
  void Fields(Archive& field);

  std::string channelId;
  int channelType = 0;
  std::string messageType;
  std::string messageContent;
  std::string senderId;
  std::string senderName;
};

struct ChatSendMessageDetails {
  void Fields(Archive& field);
  /// The seconds since 1970 in the round-trip form, without a zone.
  std::string CreateTime() const;

  std::string channelId;
  std::string messageId;
  int64_t code = 0;
  std::string username;
  // A count of seconds here, but text in ChatMessage::createTime; CreateTime() gives the text
  // form.
  int64_t createTime = 0;
};

// `success` starts as false, so a response that nobody filled reads as a failure, with empty
// details and an empty message.
struct ChatSendMessageResponse {
  void Fields(Archive& field);

  bool success = false;
  ChatSendMessageDetails messageDetails;
  ChatMessage message;
};

// One page of messages with its cursors, in the string type that the Get...Messages calls accept
// as `cursor`.
struct ChatMessageList {
  List<ChatMessage> messages;
  std::string cacheableCursor;
  std::string prevCursor;
  std::string nextCursor;
};

struct ChannelStatus {
  net::Channel channel;
  bool hidden = false;
};

/// A cache of one channel's messages, which nothing fills yet.
struct ChatCache {
  std::string channelId;
  ChannelKind channelType = ChannelKind::Room;
  List<ChatMessage> messages;
  std::string lastMessageRead;
  std::string lastMessageDownloaded;
};

/// The chat channels of the game server: clubs', direct ones and rooms. Messages are sent by
/// "Chat_SendMessage", and every one that the socket delivers is raised by its kind.
class IKorvexChat {
 public:
  // Lets an implementation be destroyed through this interface, the type in which CreateInstance
  // hands it out.
  virtual ~IKorvexChat() = default;

  virtual Task<> Initialized() = 0;
  // The three events share one signature, so a listener picks the kinds it wants by subscribing
  // and need not test channelType.
  Event<const std::string&, const ChatMessage&> ClubNewMessage;
  Event<const std::string&, const ChatMessage&> UserNewMessage;
  Event<const std::string&, const ChatMessage&> RoomNewMessage;

  // The result can be empty, so a caller tests it before using the channel. Strings are passed by
  // value here and in the other Task methods because a coroutine can resume after the caller's
  // argument is gone, when a reference would dangle.
  virtual Task<Optional<net::Channel>> JoinClubChat(std::string clubId, bool persistence,
                                                    bool hidden) = 0;
  virtual Task<Optional<net::Channel>> JoinDirectChat(std::string userId, bool persistence,
                                                      bool hidden) = 0;
  virtual Task<Optional<net::Channel>> JoinRoomChat(std::string roomName, bool persistence,
                                                    bool hidden) = 0;
  virtual Task<> LeaveClubChat(std::string clubId) = 0;
  virtual Task<> LeaveDirectChat(std::string userId) = 0;
  virtual Task<> LeaveRoomChat(std::string roomName) = 0;
  /// `messageContent` is the JSON of a content record; an absent name is the session's.
  virtual Task<ChatSendMessageResponse> SendClubMessage(std::string clubId, std::string messageType,
                                                        Json messageContent,
                                                        Optional<std::string> senderName) = 0;
  virtual Task<ChatSendMessageResponse> SendDirectMessage(std::string userId,
                                                          std::string messageType,
                                                          Json messageContent,
                                                          Optional<std::string> senderName) = 0;
  virtual Task<ChatSendMessageResponse> SendRoomMessage(std::string roomName,
                                                        std::string messageType,
                                                        Json messageContent,
                                                        Optional<std::string> senderName) = 0;
  virtual Task<ChatMessageList> GetClubMessages(std::string clubId, int limit, bool forward,
                                                std::string cursor) = 0;
  virtual Task<ChatMessageList> GetDirectMessages(std::string userId, int limit, bool forward,
                                                  std::string cursor) = 0;
  virtual Task<ChatMessageList> GetRoomMessages(std::string roomName, int limit, bool forward,
                                                std::string cursor) = 0;
};

// Callers see the chat interface, and SocketService sees the connection hooks. Those hooks are
// private overrides: the base reaches them by virtual dispatch, and users of the class cannot call
// them.
class ChatService final : public backend::SocketService, public IKorvexChat {
 public:
  explicit ChatService(Handle<backend::IKorvexClient> client);

  Task<> Initialized() override { return ListenerReady(); }
  Task<Optional<net::Channel>> JoinClubChat(std::string clubId, bool persistence,
                                            bool hidden) override;
  Task<Optional<net::Channel>> JoinDirectChat(std::string userId, bool persistence,
                                              bool hidden) override;
  Task<Optional<net::Channel>> JoinRoomChat(std::string roomName, bool persistence,
                                            bool hidden) override;
  Task<> LeaveClubChat(std::string clubId) override;
  Task<> LeaveDirectChat(std::string userId) override;
  Task<> LeaveRoomChat(std::string roomName) override;
  Task<ChatSendMessageResponse> SendClubMessage(std::string clubId, std::string messageType,
                                                Json messageContent,
                                                Optional<std::string> senderName) override;
  Task<ChatSendMessageResponse> SendDirectMessage(std::string userId, std::string messageType,
                                                  Json messageContent,
                                                  Optional<std::string> senderName) override;
  Task<ChatSendMessageResponse> SendRoomMessage(std::string roomName, std::string messageType,
                                                Json messageContent,
                                                Optional<std::string> senderName) override;
  Task<ChatMessageList> GetClubMessages(std::string clubId, int limit, bool forward,
                                        std::string cursor) override;
  Task<ChatMessageList> GetDirectMessages(std::string userId, int limit, bool forward,
                                          std::string cursor) override;
  Task<ChatMessageList> GetRoomMessages(std::string roomName, int limit, bool forward,
                                        std::string cursor) override;

  // Refers to the service's own list and is no snapshot. A caller that keeps it across an await
  // may find it changed, and copies it when it needs a fixed view.
  const List<ChannelStatus>& Channels() const { return channels_; }
  // Static, so the conversion uses no state of the service and the kind must be passed in. The
  // result can be empty and has to be tested.
  static Optional<ChatMessage> CreateNewChatMessage(const net::ApiChannelMessage& message,
                                                    ChannelKind kind);

 private:
  void OnSession(const net::Session& session) override;
  // Attach and Detach are given the socket each time; the class keeps no socket field of its own.
  void Attach(backend::IKorvexSocket& socket) override;
  void Detach(backend::IKorvexSocket& socket) override;
  // Looks up by kind and key together, since the same string could name both a room and a club.
  // The channel is returned by value, so it stays usable after the list changes.
  Optional<net::Channel> Find(ChannelKind kind, const std::string& key) const;
  void AddUpdateChannel(const net::Channel& channel, bool hidden);
  void RemoveChannel(const net::Channel& channel);
  // `key` stands for the club id, user id or room name of the public methods, and `kind` tells
  // which: a room called "lobby" is the key "lobby" with ChannelKind::Room.
  Task<Optional<net::Channel>> Join(std::string key, ChannelKind kind, bool persistence,
                                    bool hidden);
  Task<> Leave(std::string key, ChannelKind kind);
  Task<ChatSendMessageResponse> Send(std::string key, ChannelKind kind, std::string messageType,
                                     Json messageContent, Optional<std::string> senderName);
  Task<ChatMessageList> Page(std::string key, ChannelKind kind, int limit, bool forward,
                             std::string cursor);
  // Takes a reference, unlike the Task methods, because it is a plain call and the message need
  // only live until it returns.
  void ReceivedChannelMessage(const net::ApiChannelMessage& message);

  List<ChannelStatus> channels_;
  // Starts empty, as the constructor takes only the client; a session arrives later through
  // OnSession.
  std::string userId_;
};

class KorvexChatServiceProvider final : public LazyScriptableService<IKorvexChat> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexChat> CreateInstance() override;

 private:
  // Kept as the concrete type because IKorvexChat exposes nothing of what ChatService inherits
  // from SocketService.
  Handle<ChatService> service_;
};

}  // namespace tresk::chat
