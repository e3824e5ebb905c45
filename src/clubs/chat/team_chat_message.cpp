/*
 * Turns a raw chat message into what the club chat shows: text, or a special message with its
 * challenge or request. The constructor reads the content by message type, and for some system
 * types starts loading the request at once. Later calls choose the prefab from the type and decide
 * whether the card is listed, using the request once it has arrived. The history part appends
 * older pages at the end of the list.
 */
#include "clubs/chat/team_chat_message.h"

#include "clubs/chat/team_chat_requests.h"

#include "backend/adapters/i_korvex_client.h"
#include "chat/service/chat_service.h"
#include "data/tables/club_war_tables.h"
#include "foundation/services/services.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"
#include "platform/net/session.h"

namespace tresk::clubs {

data::TeamGrade TeamGradeRanked::Grade() const {
  if (grade.empty()) return data::TeamGrade::Member;
  if (const auto parsed = TryParseEnum<data::TeamGrade>(grade)) return *parsed;
  LogInfo("TeamGrade enum parse failed, returning member grade...");
  return data::TeamGrade::Member;
}

// The quoted names are the keys of the message's JSON content; changing one stops that value from
// being read.
void TeamChatSpecialMessage::Content::Fields(Archive& field) {
  field("systemMessageType", systemMessageType);
  field("toUserId", toUserId);
  field("toUsername", toUsername);
  field("foodTruckResourceRequestId", foodTruckResourceRequestId);
  field("challenge", challenge);
  field("toRoleId", toRoleId);
}

// A kick takes the ban type, so later code handles the two alike. Without a target name the sender
// counts as the one concerned, while the target id is left empty. Without a challenge matchData is
// null.
TeamChatSpecialMessage::TeamChatSpecialMessage(const Content& content,
                                               const std::string& senderName,
                                               const std::string& senderId)
    : type(content.systemMessageType == TeamChatMessage::SM_CLUB_KICK
               ? std::string(TeamChatMessage::SM_CLUB_BAN)
               : content.systemMessageType),
      who_id(content.toUserId.ValueOr("")),
      who_name(content.toUsername ? *content.toUsername : senderName),
      from_id(senderId),
      from_name(senderName),
      matchData(content.challenge ? TeamChallengeData::Read(*content.challenge) : nullptr),
      foodTruckResourceRequestId(content.foodTruckResourceRequestId) {
  who_grade.SetGrade("Member");
  change_grade.SetGrade(content.toRoleId.ValueOr("Member"));
}

TeamChatMessage::TeamChatMessage(const chat::ChatMessage& chat)
    : id(chat.messageId),
      type(chat.messageType),
      fromId(chat.senderId),
      who(chat.senderName),
      when(chat.createTime) {
  if (type == CHAT_MESSAGE) {
    message = chat.GetContent<chat::ChatTextMessage>().message;
  } else if (type == "MEDIEVALWAR_CHAT") {
    // The war's room keeps a text message under its own type: its line is the text's.
    const Json parsed = Json::TryParse(chat.content).ValueOr(Json());
    // Content that is not an object with a text "message" is shown whole, as it came.
    const Json* text = parsed.IsObject() ? parsed.Find("message") : nullptr;
    message = text && text->IsString() ? text->AsString() : chat.content;
  } else {
    message = chat.content;
  }
  if (IsSystemType(type)) {
    // Unlike the branch above, this one throws on unreadable content, so no half-filled system
    // message is ever constructed.
    const auto parsed = Json::Parse(chat.content);
    if (!parsed.IsObject()) throw JsonError("The system message has no content");
    specialMessage.Emplace(FromJsonValue<TeamChatSpecialMessage::Content>(parsed), who, fromId);
    const auto* kind = RequestKindOf(type);
    // A kind without a loader, or a message without a request id, loads nothing.
    if (kind && kind->load && !specialMessage->foodTruckResourceRequestId.empty()) {
      auto& special = *specialMessage;
      special.requestData = kind->load(special.foodTruckResourceRequestId);
      // The continuation holds the shared cache object, not the message, so an answer that comes
      // after the message is gone still has somewhere to go. RequestListed reads the same object.
      special.requestData
          ->Then(kNoOwner, [loaded = special.cachedRequestData](
                               const Ref<RefCounted>& request) { loaded->request = request; })
          .Forget();
    }
  }
}

// Returns null for a type that no one has registered, so callers must check. The first match wins.
const TeamChatRequestKind* RequestKindOf(const std::string& type) {
  for (const auto& kind : Registry<TeamChatRequestKind>::All()) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

// Lists the message unless its kind has a rule and that rule rejects the loaded request.
bool RequestListed(const TeamChatMessage& message) {
  const auto* kind = RequestKindOf(message.Type());
  if (!kind || !kind->listed || !message.SpecialMessage()) return true;
  const auto& loaded = message.SpecialMessage()->cachedRequestData;
  // A card whose request has not come yet is listed.
  return !loaded || !loaded->request || kind->listed(loaded->request);
}

// The constructor parses the content of these types as JSON; any other type gets no special
// message.
bool TeamChatMessage::IsSystemType(const std::string& type) {
  return type == SPECIAL_MESSAGE || type == SM_FOOD_TRUCK_INGREDIENT_REQUEST ||
         type == SM_MATCH_REQUEST;
}

// UTC times are converted to local ones and others are kept as they are, so compare the result
// with local times. An unreadable time gives the default DateTime.
DateTime TeamChatMessage::Sent() const {
  const auto parsed = DateTime::TryParse(when);
  if (!parsed) return DateTime();
  return parsed->Kind() == DateTimeKind::Utc ? parsed->ToLocalTime() : *parsed;
}

std::string TeamChatMessage::MessagePrefabID() const {
  if (type == CHAT_MESSAGE) {
    const auto client = Services::Get<backend::IKorvexClient>();
    const auto session = client ? client->CurrentSession() : nullptr;
    // Without a session no line can be matched to the player, so it is drawn as another member's.
    return session && fromId == session->UserId ? PREFAB_CHAT_ME : PREFAB_CHAT_OTHER;
  }
  if (type == SPECIAL_MESSAGE && specialMessage) {
    // The outer type says only that the message is special; the kind inside it picks the prefab. A
    // kind with no case here falls through to the end.
    const auto& kind = specialMessage->type;
    if (kind == SM_MATCH_REQUEST) return PREFAB_CHALLENGE;
    if (kind == SM_TRANS_RESOURCE_REQUEST) return PREFAB_TRANS_RESOURCE_REQUEST;
    if (kind == SM_SEASONPASS_BOUGHT) return PREFAB_SEASONPASS;
    if (kind == SM_FOOD_TRUCK_INGREDIENT_REQUEST) return PREFAB_FOOD_TRUCK_INGREDIENT_REQUEST;
    if (kind == SM_CLUB_PROMOTION || kind == SM_CLUB_DEMOTION) return PREFAB_CHANGE_GRADE;
    if (kind == SM_CLUB_DONATION) return PREFAB_CLUB_DONATION;
  }
  if (type == "MEDIEVALWAR_CHAT") {
    // The war's room is shared by the round's clubs: the own club's lines are drawn as the own.
    for (const auto& war : Registry<data::ClubWarHooks>::All()) {
      if (war.isOwnSide && war.isOwnSide(fromId)) return PREFAB_CHAT_ME;
    }
    return PREFAB_CHAT_OTHER;
  }
  // Any other type is its own prefab id, so a new type needs either a prefab of that name or a
  // case above.
  return type;
}

std::string TeamChatMessage::ToString() const {
  return Json::Object({{"id", id},
                       {"type", type},
                       {"message", message},
                       {"fromId", fromId},
                       {"who", who},
                       {"when", when}})
      .ToString();
}

// Replaces these three fields only; the text and the special message stay as the constructor read
// them, even if the new type differs.
void TeamChatMessage::SetInfoDuringParsing(std::string newId, std::string newType,
                                           std::string newWhen) {
  id = std::move(newId);
  type = std::move(newType);
  when = std::move(newWhen);
}

// "%%12%%" gives 12; "hello" gives nothing, as does "%%hi%%", whose inside is not a number.
Optional<int> TeamChatMessage::EmojiId(const std::string& text) {
  if (!text.starts_with("%%") || !text.ends_with("%%")) return {};
  return TryParseInt(Replace(text, "%%", ""));
}

void TeamChatHistory::AddOlderPage(const List<Ref<TeamChatMessage>>& older, std::string nextCursor,
                                   bool hasMore) {
  // The message that was last now gets an older one after it, so its stored size is reset before
  // the page is added.
  if (!Messages.IsEmpty()) Messages.Last()->CellSize = -1;
  Messages.AddRange(older);
  NextCursor = std::move(nextCursor);
  HasMoreMessages = hasMore;
}

// One message at or before the moment makes this false; an empty history gives true.
bool TeamChatHistory::AllSentAfter(DateTime moment) const {
  return Messages.All(
      [&](const Ref<TeamChatMessage>& message) { return message->Sent() > moment; });
}

}  // namespace tresk::clubs
