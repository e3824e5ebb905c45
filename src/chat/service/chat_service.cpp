/*
 * Joins, leaves, writes to and pages through the channels of clubs, players and rooms, and passes
 * incoming messages to the event of their kind. The channels joined are recorded in channels_ and
 * found again by a key: a group id, a user id or a room name. Joining and leaving go through the
 * socket, while sending and listing go through the client. The public calls for each kind are thin
 * wrappers, made by a macro, over Join, Leave, Send and Page.
 */
#include "chat/service/chat_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"

namespace tresk::chat {

void ChatMessage::Fields(Archive& field) {
  field("channelId", channelId);
  field("channelType", channelType);
  field("messageId", messageId);
  field("messageType", messageType);
  field("senderId", senderId);
  field("senderName", senderName);
  field("createTime", createTime);
  field("code", code);
  field("clubId", clubId);
  field("roomName", roomName);
  field("userIdOne", userIdOne);
  field("userIdTwo", userIdTwo);
  field("content", content);
}

// Gives local time, or a default DateTime when the text cannot be parsed.
DateTime ChatMessage::GetCreateTime() const {
  const auto parsed = DateTime::TryParse(createTime);
  return parsed ? parsed->ToLocalTime() : DateTime();
}

std::string ChatMessage::ToString() const {
  return Format(
      "-ChannelId: {0}\n-ChannelType: {1}\n-messageId: {2}\n-messageType: {3}\n-senderId: {4}\n"
      "-senderName: {5}\n-createTime: {6}\n-code: {7}\n-content: {8}\n-GetCreateTime: {9}",
      channelId, EnumName(channelType), messageId, messageType, senderId, senderName, createTime,
      code, content, GetCreateTime().ToString());
}

void ChatSendMessageRequest::Fields(Archive& field) {
  field("channelId", channelId);
  field("channelType", channelType);
  field("messageType", messageType);
  field("messageContent", messageContent);
  field("senderId", senderId);
  field("senderName", senderName);
}

void ChatSendMessageDetails::Fields(Archive& field) {
  field("channelId", channelId);
  field("messageId", messageId);
  field("code", code);
  field("username", username);
  field("createTime", createTime);
}

// Counts createTime as seconds from the start of 1970, so 86400 becomes 2 January 1970. Send
// stores the text in ChatMessage::createTime, which GetCreateTime parses again.
std::string ChatSendMessageDetails::CreateTime() const {
  return DateTime(1970, 1, 1).AddSeconds(static_cast<double>(createTime)).ToString("O");
}

void ChatSendMessageResponse::Fields(Archive& field) {
  field("success", success);
  field("messageDetails", messageDetails);
  field("message", message);
}

ChatService::ChatService(Handle<backend::IKorvexClient> client)
    : SocketService(std::move(client), "Chat Initialized") {}

void ChatService::OnSession(const net::Session& session) {
  // The channels were joined for the previous account: paging or sending must not reach them.
  if (session.UserId != userId_) channels_.Clear();
  userId_ = session.UserId;
}

void ChatService::Attach(backend::IKorvexSocket& socket) {
  socket.ReceivedChannelMessage.Subscribe(this, &ChatService::ReceivedChannelMessage);
}

void ChatService::Detach(backend::IKorvexSocket& socket) {
  socket.ReceivedChannelMessage.Unsubscribe(*this);
}

// Returns a copy, so a caller may hold it across a co_await while channels_ changes. A direct
// channel matches on either of its two users, as the other player may stand in either field; the
// key should therefore be the other player's id, since one's own would fit the first direct
// channel found.
Optional<net::Channel> ChatService::Find(ChannelKind kind, const std::string& key) const {
  for (const auto& status : channels_) {
    const auto& channel = status.channel;
    const bool matches = kind == ChannelKind::Group ? channel.GroupId == key
                         : kind == ChannelKind::DirectMessage
                             ? channel.UserIdOne == key || channel.UserIdTwo == key
                             : channel.RoomName == key;
    if (matches) return channel;
  }
  return {};
}

// Keeps one record for each channel id. Joining again replaces the record, so hidden follows the
// latest join.
void ChatService::AddUpdateChannel(const net::Channel& channel, bool hidden) {
  for (auto& status : channels_) {
    if (status.channel.Id != channel.Id) continue;
    status = {channel, hidden};
    return;
  }
  channels_.Add({channel, hidden});
}

void ChatService::RemoveChannel(const net::Channel& channel) {
  for (int index = 0; index < channels_.Count(); ++index) {
    if (channels_[index].channel.Id != channel.Id) continue;
    channels_.RemoveAt(index);
    return;
  }
}

// The key is taken by value because the coroutine may still need it after the caller's string is
// gone. Without a socket the result is empty and nothing is recorded.
Task<Optional<net::Channel>> ChatService::Join(std::string key, ChannelKind kind, bool persistence,
                                               bool hidden) {
  if (!notificationSocket_) co_return Optional<net::Channel>();
  const net::Channel channel =
      co_await notificationSocket_->JoinChatAsync(key, kind, persistence, hidden);
  // Reached only after the join went through; if it throws, channels_ stays as it was.
  AddUpdateChannel(channel, hidden);
  co_return channel;
}

Task<> ChatService::Leave(std::string key, ChannelKind kind) {
  if (!notificationSocket_) co_return;
  const auto channel = Find(kind, key);
  if (!channel) co_return;
  co_await notificationSocket_->LeaveChatAsync(*channel);
  // Removed after the socket call, so a leave that throws keeps the record and can be tried again.
  RemoveChannel(*channel);
}

Task<ChatSendMessageResponse> ChatService::Send(std::string key, ChannelKind kind,
                                                std::string messageType, Json messageContent,
                                                Optional<std::string> senderName) {
  const auto channel = Find(kind, key);
  // Page joins channels hidden, so a channel that has so far just been read has to be left and
  // joined again in sight before a message goes out. A visible channel on a connected socket is
  // used as it is.
  const bool hidden = channel && channels_.Any([&](const ChannelStatus& status) {
    return status.channel.Id == channel->Id && status.hidden;
  });
  // While the socket is away the message waits for it: the channel is joined again as it comes
  // back, and the message goes then, where the call would fail at once.
  const bool away = notificationSocket_ && !notificationSocket_->IsConnected();
  if (!channel || hidden || away) {
    // Leave is skipped while the socket is away, since it would call a socket that is not
    // connected. The join that follows overwrites the old record when the channel id is the same.
    if (channel && !away) co_await Leave(key, kind);
    co_await Join(key, kind, true, false);
  }
  const auto session = client_->CurrentSession();
  // The request's channelId holds the key, such as a club id or a room name, while the message
  // built below takes its channelId from the response. The call needs no channel record, so it is
  // made even when Join found no socket.
  const ChatSendMessageRequest request{
      .channelId = key,
      .channelType = static_cast<int>(kind),
      .messageType = messageType,
      .messageContent = messageContent.ToString(),
      .senderId = session ? session->UserId : std::string(),
      .senderName = senderName ? *senderName : (session ? session->Username : std::string())};
  auto response = co_await client_->RpcAsync<ChatSendMessageResponse>("Chat_SendMessage", request);
  // A refused message goes back as received, without the message being filled in below.
  if (!response.success) co_return response;
  ChatMessage message{.channelId = response.messageDetails.channelId,
                      .channelType = kind,
                      .messageId = response.messageDetails.messageId,
                      .messageType = messageType,
                      .senderId = request.senderId,
                      .senderName = response.messageDetails.username,
                      .createTime = response.messageDetails.CreateTime(),
                      .code = response.messageDetails.code,
                      .content = request.messageContent};
  // The id field that fits the kind is filled here. For a direct message userIdOne is the sender
  // in this case, whereas messages listed or received keep the order in which they came.
  if (kind == ChannelKind::Group) message.clubId = key;
  if (kind == ChannelKind::DirectMessage) {
    message.userIdOne = request.senderId;
    message.userIdTwo = key;
  }
  if (kind == ChannelKind::Room) message.roomName = key;
  response.message = message;
  co_return response;
}

Task<ChatMessageList> ChatService::Page(std::string key, ChannelKind kind, int limit, bool forward,
                                        std::string cursor) {
  auto channel = Find(kind, key);
  if (!channel) {
    // Listing needs the channel's Id, so an unknown channel is joined first, hidden because it is
    // just being read.
    co_await Join(key, kind, true, true);
    // Join records nothing when there is no socket, and then this second search fails and the call
    // throws.
    channel = Find(kind, key);
    if (!channel) throw Error("Cannot find channel to send message");
  }
  const auto listed =
      co_await client_->ListChannelMessagesAsync(channel->Id, limit, forward, cursor);
  ChatMessageList list{.cacheableCursor = listed.CacheableCursor,
                       .prevCursor = listed.PrevCursor,
                       .nextCursor = listed.NextCursor};
  for (const auto& message : listed.Messages) {
    // Messages that are not readable as chat are left out, so a page can hold fewer than limit, or
    // none, while its cursors still lead on.
    if (auto converted = CreateNewChatMessage(message, kind)) list.messages.Add(*converted);
  }
  co_return list;
}

// Reads the message's Content as a JSON object and lays the message's own data over it. Content
// that is not an object, does not fit ChatMessage or lacks a messageType gives an empty result:
// {"x":1} yields no message.
Optional<ChatMessage> ChatService::CreateNewChatMessage(const net::ApiChannelMessage& message,
                                                        ChannelKind kind) {
  const auto json = Json::TryParse(message.Content);
  if (!json || !json->IsObject()) return {};
  ChatMessage chat;
  try {
    chat = FromJsonValue<ChatMessage>(*json);
  } catch (const Error&) {
    return {};
  }
  if (chat.messageType.empty()) return {};
  // These assignments must follow the parse, which replaces chat as a whole. They overwrite the
  // sender, time, channel and code that the content may have carried, and the ids of the kind at
  // hand.
  chat.channelId = message.ChannelId;
  chat.channelType = kind;
  chat.createTime = message.CreateTime;
  chat.senderId = message.SenderId;
  chat.senderName = message.Username;
  chat.messageId = message.MessageId;
  chat.code = message.Code;
  if (kind == ChannelKind::Room) chat.roomName = message.RoomName;
  if (kind == ChannelKind::Group) chat.clubId = message.GroupId;
  if (kind == ChannelKind::DirectMessage) {
    chat.userIdOne = message.UserIdOne;
    chat.userIdTwo = message.UserIdTwo;
  }
  return chat;
}

// Sorts a message by the first of its ids that is filled: group, then room, then user. One with
// none of them is dropped before kind and event, which are set in the branches, are used.
void ChatService::ReceivedChannelMessage(const net::ApiChannelMessage& message) {
  ChannelKind kind;
  std::string key;
  const Event<const std::string&, const ChatMessage&>* event = nullptr;
  if (!message.GroupId.empty()) {
    kind = ChannelKind::Group, key = message.GroupId, event = &ClubNewMessage;
  } else if (!message.RoomName.empty()) {
    kind = ChannelKind::Room, key = message.RoomName, event = &RoomNewMessage;
  } else if (!message.UserIdOne.empty()) {
    const auto session = client_->CurrentSession();
    // The key is the other player, the same key that Send takes for a direct message. For session
    // user "a", the pair "a" and "b" gives "b", and so does "b" and "a". Without a session the key
    // is UserIdOne.
    const bool mine = session && message.UserIdOne == session->UserId;
    kind = ChannelKind::DirectMessage, key = mine ? message.UserIdTwo : message.UserIdOne;
    event = &UserNewMessage;
  } else {
    return;
  }
  const auto converted = CreateNewChatMessage(message, kind);
  // A message that nobody listens for is not kept for later subscribers.
  if (converted && event->HasSubscribers()) event->Raise(key, *converted);
}

// Writes the four public calls of one kind. They forward their arguments to the shared coroutines
// and add just the kind, so a change of behaviour belongs in Join, Leave, Send or Page.
#define TRESK_CHAT_BY_KIND(Kind, kind)                                                             \
  Task<Optional<net::Channel>> ChatService::Join##Kind##Chat(std::string key, bool persistence,    \
                                                             bool hidden) {                        \
    return Join(std::move(key), kind, persistence, hidden);                                        \
  }                                                                                                \
  Task<> ChatService::Leave##Kind##Chat(std::string key) { return Leave(std::move(key), kind); }   \
  Task<ChatSendMessageResponse> ChatService::Send##Kind##Message(                                  \
      std::string key, std::string messageType, Json messageContent,                               \
      Optional<std::string> senderName) {                                                          \
    return Send(std::move(key), kind, std::move(messageType), std::move(messageContent),           \
                std::move(senderName));                                                            \
  }                                                                                                \
  Task<ChatMessageList> ChatService::Get##Kind##Messages(std::string key, int limit, bool forward, \
                                                         std::string cursor) {                     \
    return Page(std::move(key), kind, limit, forward, std::move(cursor));                          \
  }

// The first argument goes into the names and the second into the calls, so Club gives
// JoinClubChat, LeaveClubChat, SendClubMessage and GetClubMessages, all working on
// ChannelKind::Group.
TRESK_CHAT_BY_KIND(Club, ChannelKind::Group)
TRESK_CHAT_BY_KIND(Direct, ChannelKind::DirectMessage)
TRESK_CHAT_BY_KIND(Room, ChannelKind::Room)

#undef TRESK_CHAT_BY_KIND

Ref<IKorvexChat> KorvexChatServiceProvider::CreateInstance() {
  const auto service = MakeRef<ChatService>(Services::Get<backend::IKorvexClient>());
  // Kept besides the returned reference so that TearDown can reach the same service.
  service_ = service;
  return service;
}

void KorvexChatServiceProvider::TearDown() {
  // service_ is empty when no instance was ever asked for. The service is torn down before the
  // base class does its own part.
  if (service_) service_->TearDown();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::chat
