/*
 * Turns stored conversations back into usable records and keeps the loaded ones in memory, one for
 * each peer. Dates travel as text: StoredDate writes them in universal time, ParseStoredDate reads
 * them, and comparisons bring both sides to universal time first. Messages are cleaned when a
 * record is deserialized, while the time of a deletion lives apart, in the preferences. A sent
 * message enters the cache once the server has answered with its time.
 */
#include "social/legacy/conversation_records.h"

#include <cmath>

#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/context/i_tresk_novrise_user_context.h"
#include "cloud/i_user_manager.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/services/preferences.h"

namespace tresk::social::legacy {

// The form that StoredDate writes is tried first, so the looser reading, which depends on the
// culture, only sees text that neither exact form fits. Empty and unreadable text give the
// earliest date instead of an error, so callers can compare the result without a special case.
DateTime ParseStoredDate(const std::string& text) {
  if (text.empty()) return DateTime::MinValue();
  if (const auto exact = DateTime::TryParseExact(text, "O")) return *exact;
  if (const auto day = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *day;
  return DateTime::TryParse(text).ValueOr(DateTime::MinValue());
}

std::string StoredDate(DateTime date) { return date.ToUniversalTime().ToString("O"); }

DateTime DateOf(const cloud::Message& message) { return ParseStoredDate(message.dateTime); }

// The dates are compared as moments, not as text, since one moment can be written in several ways.
// With all else equal, messages at 10.0 and 10.9 seconds are one, and at 10.0 and 11.0 they are
// two.
bool SameMessage(const cloud::Message& x, const cloud::Message& y) {
  if (x.from != y.from || x.to != y.to || x.content != y.content) return false;
  const double apart = (DateOf(x).ToUniversalTime() - DateOf(y).ToUniversalTime()).TotalSeconds();
  return std::abs(apart) < 1;
}

void BaseConversation::Fields(Archive& field) {
  field("userId", userId);
  field("lastLoad", lastLoad);
  field("messages", messages);
}

// Each message is held against those already kept, not against its neighbours, so the first of
// several repeats stays. The same text at 0, 0.6 and 1.2 seconds leaves two messages, at 0 and
// 1.2, because the dropped one no longer counts.
void BaseConversation::OnAfterDeserialize() {
  if (messages.Count() <= 1) return;
  List<cloud::Message> kept;
  for (const auto& message : messages) {
    if (!kept.Any([&](const cloud::Message& each) { return SameMessage(each, message); })) {
      kept.Add(message);
    }
  }
  // LoadCachedConversationsList reads the last message as the latest, so the order here must be
  // ascending. Messages without a readable date come first.
  kept.Sort([](const cloud::Message& x, const cloud::Message& y) {
    return DateOf(x).ToUniversalTime() < DateOf(y).ToUniversalTime();
  });
  messages = kept;
}

void Conversation::Fields(Archive& field) {
  BaseConversation::Fields(field);
  field("user", user);
}

namespace {

// Both ids are in the key, so players who share a device keep their own deletion times: player a
// and peer b give "Convo_ignore_a_b".
std::string DeleteKey(const data::TreskUser& currentUser, const std::string& peerId) {
  return Format("Convo_ignore_{0}_{1}", currentUser.UserId, peerId);
}

}  // namespace

DateTime Conversation::GetDeleteTime(const data::TreskUser& currentUser) const {
  return ParseStoredDate(Preferences::GetString(DeleteKey(currentUser, userId)));
}

void Conversation::SetDeleteTime(const data::TreskUser& currentUser, DateTime value) const {
  Preferences::SetString(DeleteKey(currentUser, userId), StoredDate(value));
}

// A missing key means that nothing was deleted, and is told apart from a stored date. A message at
// the very time of the deletion counts as deleted, and once a time is stored, a conversation
// without messages counts as deleted too.
bool Conversation::IsAllDeleted(const data::TreskUser& currentUser) const {
  if (!Preferences::HasKey(DeleteKey(currentUser, userId))) return false;
  const DateTime deleted = GetDeleteTime(currentUser).ToUniversalTime();
  return messages.All(
      [&](const cloud::Message& message) { return DateOf(message).ToUniversalTime() <= deleted; });
}

int Conversation::NewMessagesCount() const {
  return messages.Count(
      [&](const cloud::Message& message) { return message.from == userId && !message.seen; });
}

void Conversation::SetAsRead() {
  for (auto& message : messages) {
    if (message.from == userId) message.seen = true;
  }
}

// The conversations are stored in their base form, so the peer's id is written but not the user
// record that Conversation adds.
void PersistentConversations::Fields(Archive& field) {
  field("dateTime", dateTime);
  field("convos", convos);
}

void FriendChatMessageRecord::Fields(Archive& field) {
  field("id", id);
  field("from", from);
  field("dateTime", dateTime);
  field("content", content);
}

void FriendChatConversationRecord::Fields(Archive& field) {
  field("peerId", peerId);
  field("lastMessages", lastMessages);
  field("lastMessageRead", lastMessageRead);
  field("lastMessageDeleted", lastMessageDeleted);
}

void Chat_LoadMessages::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendId", friendId);
  field("lastMessageId", lastMessageId);
}

void Chat_SendMessage::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("recipientId", recipientId);
  field("content", content);
}

Optional<List<Conversation>> MessagesController::LoadCachedConversationsList() const {
  // None says that no list has been loaded yet, which differs from a loaded list in which no
  // conversation has messages.
  if (!loadedList) return {};
  // Empty conversations must go before the sort, which reads the last message of each.
  auto listed = cachedConversations.Values().Where(
      [](const Conversation& each) { return !each.messages.IsEmpty(); });
  listed.Sort([](const Conversation& x, const Conversation& y) {
    return DateOf(x.messages.Last()).ToUniversalTime() >
           DateOf(y.messages.Last()).ToUniversalTime();
  });
  return listed;
}

cloud::Message MessagesController::CreateMessage(const data::TreskUser& user, std::string content,
                                                 DateTime time) {
  cloud::Message message;
  const auto current = data::CurrentUser();
  message.from = current ? current->UserId : std::string();
  message.to = user.UserId;
  message.content = std::move(content);
  message.dateTime = StoredDate(time);
  return message;
}

Promise<cloud::Message> MessagesController::SendMessageToUser(Ref<data::TreskUser> user,
                                                              std::string content) {
  const auto cloud = Services::GetIfRegistered<cloud::IKorvexCloudContext>();
  // Serves both ways of failing: it is the answer when no cloud context is registered, and the
  // fallback handed to Execute.
  const auto rejected = Promise<DateTime>::Rejected(Error("Failed to send message"));
  if (!user) throw Error("Failed to send message");
  const Promise<DateTime> sent =
      cloud
          ? cloud->Execute(
                [&](auto& context) { return context.SendMessage(user->UserId, content); }, rejected)
          : rejected;
  // Settled yields the failure as a value, so it can be logged before it is thrown on to the
  // caller. Nothing has been cached by then.
  const auto answer = co_await Settled(sent);
  if (!answer) {
    // The screen tells the player; the backend may simply not carry these messages.
    LogWarning("[Messages] The message was not sent: {0}", answer.Error().Message());
    answer.Error().Throw();
  }
  const DateTime time = answer.Value();
  auto message = CreateMessage(*user, content, time);
  // A first message to a peer creates the entry here, so the id and user are filled in each time.
  auto& conversation = cachedConversations[user->UserId];
  conversation.userId = user->UserId;
  conversation.user = user;
  conversation.SetLastLoad(time);
  conversation.messages.Add(message);
  co_return message;
}

void MessagesController::Cache(Conversation conversation) {
  // The key is copied first: a view into the moved record would read an emptied short id.
  const std::string userId = conversation.userId;
  cachedConversations.Set(userId, std::move(conversation));
  loadedList = true;
}

}  // namespace tresk::social::legacy
