/*
 * Turns each chat move from the room into a balloon over the sender's seat and a line in the match
 * conversation. OnChatReceived filters the move, then Show has the deserializers look for a known
 * element and falls back on the move's text. An element hands its contents back through Visit,
 * which leaves them in last_ for Show to read straight after Accept.
 */
#include "chat/table/chat_receiver.h"

#include "chat/moves/chat_move_format.h"
#include "chat/table/chat_button.h"
#include "chat/table/chat_conversation.h"
#include "data/tables/play_settings.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "match/rooms/i_current_room.h"
#include "platform/base/log.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"

namespace tresk::chat {

namespace {

constexpr double kSameMessageSeconds = 0.1;

}  // namespace

void ChatReceiver::Inject(Container& container) {
  room_ = container.Resolve<match::ICurrentRoom>();
  deserializers_.Clear();
  if (const auto deserializer = container.TryResolve<IChatDeserializer>()) {
    deserializers_.Add(deserializer);
  }
  // Deserialize takes the first element it is given, so this order decides which deserializer
  // wins.
  deserializers_ = deserializers_.OrderBy([](const auto& each) { return each->Priority(); });
}

void ChatReceiver::OnEnable() {
  RefreshBalloons();
  if (room_) room_->ChatReceived.Subscribe(this, &ChatReceiver::OnChatReceived);
}

void ChatReceiver::OnDisable() {
  if (room_) room_->ChatReceived.Unsubscribe(*this);
}

void ChatReceiver::Start() {
  // OnEnable has already built the map, possibly from an empty list, so it is built again once the
  // balloons are collected.
  CollectBalloons();
  RefreshBalloons();
}

void ChatReceiver::CollectBalloons() {
  if (!balloons.IsEmpty()) return;
  const auto scene = GetNode().GetScene();
  if (!scene) return;
  // Inactive nodes are included, or a balloon that is hidden at this moment would never be found.
  for (const auto& balloon : scene->Root().GetAllInChildren<PlayerBalloon>(Inactive::Include)) {
    if (!balloon.Is<TreskonePlayerBalloon>()) balloons.Add(balloon);
  }
}

void ChatReceiver::RefreshBalloons() {
  balloonForPlayer_.clear();
  for (const auto& balloon : balloons) {
    // When two balloons share a position, the later one in the list takes it.
    if (balloon) balloonForPlayer_[balloon->playerPosition] = balloon;
  }
}

// Seats count from the local player at 0. With two at the table, seat 1 sits opposite, at the top;
// with four, seats 1, 2 and 3 are right, top and left.
PlayerPosition ChatReceiver::GetPlayerBalloon(int localSeat) const {
  if (localSeat == 0) return PlayerPosition::Bottom;
  if (room_->GetPlayers().Count() <= 2) return PlayerPosition::Top;
  constexpr PlayerPosition kAround[] = {PlayerPosition::Bottom, PlayerPosition::Right,
                                        PlayerPosition::Top, PlayerPosition::Left};
  return kAround[localSeat % 4];
}

Ref<ChatElement> ChatReceiver::Deserialize(const TreskChatMove& move) {
  for (const auto& deserializer : deserializers_) {
    if (auto element = deserializer->Deserialize(move)) return element;
  }
  return {};
}

void ChatReceiver::OnChatReceived(const TreskChatMove& move) {
  if (!Singleton<data::PlaySettings>().Chat) return;
  if (!room_->Table() || !room_->Table()->ChatEnabled()) return;
  const DateTime now = DateTime::Now();
  // Drops a repeat only when sender, text and element all match. A dropped move does not renew the
  // time: of equal moves at 0, 0.08 and 0.16 seconds, the second is dropped and the third is
  // shown.
  if (lastMessage_ && lastMessage_->sender == move.SenderID && lastMessage_->content == move.Text &&
      lastMessage_->element == move.Binary &&
      std::abs((now - lastMessage_->time).TotalSeconds()) < kSameMessageSeconds) {
    return;
  }
  const auto players = room_->GetPlayers();
  const auto sender = players.At(move.SenderID);
  // A seat without a user id cannot be checked against the blocked users, so its moves are not
  // shown.
  if (!sender || (*sender)->UserId.empty()) return;
  if (data::TreskUser::BlockedUsersChat().Contains((*sender)->UserId)) return;
  const int seat = room_->GetLocalPlayerIndex(move.SenderID);
  const std::string name = (*sender)->DisplayName().empty() ? move.Name : (*sender)->DisplayName();
  Show(move, seat, name);
  lastMessage_ = LastMessageData{
      .sender = move.SenderID, .content = move.Text, .element = move.Binary, .time = now};
}

void ChatReceiver::Show(const TreskChatMove& move, int seat, const std::string& name) {
  const auto balloon = balloonForPlayer_.find(GetPlayerBalloon(seat));
  BalloonContents conversation;
  if (const auto element = Deserialize(move)) {
    // Accept calls the matching Visit, which fills last_; it must run before last_ is copied.
    element->Accept(*this);
    conversation = last_;
    if (const auto phrase = element.As<TextChat>()) {
      // The conversation keeps plain text, so the phrase is translated here, with the phrase
      // itself as the fallback. The balloon gets it untranslated, along with chatStyle.
      conversation = {.phrase = Localization::TextOr(phrase->phrase, phrase->phrase)};
    }
    if (balloon != balloonForPlayer_.end() && balloon->second) {
      balloon->second->Display(last_, chatStyle);
    }
  } else {
    // A peer's move that names nothing known and says nothing has nothing to show.
    const auto text = ReadMoveText(move.Text);
    if (!text) {
      LogInfo("[CHAT] Dropped a chat move that shows nothing: {0}", move.ToString());
      return;
    }
    conversation = {.phrase = *text};
    if (balloon != balloonForPlayer_.end() && balloon->second) {
      // Only the balloon gets the trimmed text; the conversation keeps it whole.
      balloon->second->Display({.phrase = TrimMessage(*text)}, untranslatedStyle);
    }
  }
  ChatConversationUI::AddMessage(conversation, seat, name);
  // The player's own messages, from seat 0, are never counted as unseen.
  if (seat != 0 && chatCounter) chatCounter->IncrementCounter();
}

// Assigns the whole record, so no sprite of an earlier emoji remains beside the phrase.
void ChatReceiver::Visit(const Ref<TextChat>& element) { last_ = {.phrase = element->phrase}; }

void ChatReceiver::Visit(const Ref<EmojiChat>& element) {
  last_ = {.sprite = element->sprite,
           .spriteSheet = element->spriteSheet,
           .animationParams = element->animationParams,
           .animatedEmoji = element->emojiPrefab};
}

}  // namespace tresk::chat
