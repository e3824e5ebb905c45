#pragma once

#include <string>

#include "clubs/challenges/team_challenge_data.h"
#include "data/user/team_user_data.h"
#include "foundation/async/promise.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"

namespace tresk::chat {
struct ChatMessage;
}

namespace tresk::clubs {

/// A grade as a club's system line names it.
struct TeamGradeRanked {
  /// Member when empty or not a grade's name.
  data::TeamGrade Grade() const;
  void SetGrade(std::string value) { grade = std::move(value); }
  int Rank() const { return rank; }

  std::string grade;
  int rank = 1;
};

/// The typed part of a club's system line: who it is about, and what it carries.
class TeamChatSpecialMessage {
 public:
  /// The content of a system line, as it travels.
  struct Content {
    void Fields(Archive& field);

    std::string systemMessageType;
    Optional<std::string> toUserId;
    Optional<std::string> toUsername;
    std::string foodTruckResourceRequestId;
    /// The challenge of a match request, as it travels.
    Optional<Json> challenge;
    Optional<std::string> toRoleId;
  };

  TeamChatSpecialMessage(const Content& content, const std::string& senderName,
                         const std::string& senderId);

  const std::string& Type() const { return type; }
  const std::string& Subject() const { return who_id; }
  const std::string& SubjectName() const { return who_name; }
  const TeamGradeRanked& SubjectGrade() const { return who_grade; }
  const TeamGradeRanked& ChangeGrade() const { return change_grade; }
  void SetChangeGrade(TeamGradeRanked grade) { change_grade = std::move(grade); }
  const std::string& From() const { return from_id; }
  const std::string& FromName() const { return from_name; }
  /// The challenge of a match request; none otherwise, or when it cannot be read.
  const Ref<TeamChallengeData>& MatchData() const { return matchData; }

  std::string type;
  std::string who_id;
  std::string who_name;
  std::string from_id;
  std::string from_name;
  TeamGradeRanked who_grade;
  TeamGradeRanked change_grade;
  Ref<TeamChallengeData> matchData;
  std::string foodTruckResourceRequestId;
  /// The request of `foodTruckResourceRequestId`, loaded by its feature as the message is built;
  /// `cachedRequestData` once it has come.
  struct LoadedRequest : RefCounted {
    Ref<RefCounted> request;
  };
  Optional<Promise<Ref<RefCounted>>> requestData;
  Ref<LoadedRequest> cachedRequestData = MakeRef<LoadedRequest>();
};

/// One message of the club's chat as its screens hold it: a member's text or emoji, or a system
/// line. Building one from a message whose content cannot be read throws.
struct TeamChatMessage : RefCounted {
  static constexpr char CHAT_MESSAGE[] = "ChatTextMessage";
  static constexpr char SPECIAL_MESSAGE[] = "ClubSystemMessage";
  static constexpr char MEDIEVALWAR_CHAT[] = "MEDIEVALWAR_CHAT";
  static constexpr char SM_FOOD_TRUCK_INGREDIENT_REQUEST[] = "FOOD_TRUCK_INGREDIENT_REQUEST";
  static constexpr char SM_MATCH_REQUEST[] = "MATCH_REQUEST";
  static constexpr char SM_CLUB_DONATION[] = "CLUB_DONATION";
  static constexpr char SM_SEASONPASS_BOUGHT[] = "SEASONPASS_BOUGHT";
  static constexpr char SM_TRANS_RESOURCE_REQUEST[] = "TRANS_RESOURCE_REQUEST";
  static constexpr char SM_CLUB_PROMOTION[] = "CLUB_PROMOTION";
  static constexpr char SM_CLUB_DEMOTION[] = "CLUB_DEMOTION";
  static constexpr char SM_CLUB_OWNER[] = "CLUB_OWNER";
  static constexpr char SM_CLUB_BAN[] = "CLUB_BAN";
  static constexpr char SM_CLUB_KICK[] = "CLUB_KICK";
  static constexpr char SM_CLUB_LEAVE[] = "CLUB_LEAVE";
  static constexpr char SM_CLUB_MOTD[] = "CLUB_MOTD";
  static constexpr char SM_CLUB_UPDATE[] = "CLUB_UPDATE";
  static constexpr char SM_CLUB_JOIN_ACCEPT[] = "CLUB_JOIN_ACCEPT";
  static constexpr char SM_CLUB_JOIN_REJECT[] = "CLUB_JOIN_REFUSE";
  static constexpr char SM_CLUB_JOIN_REQUEST[] = "CLUB_JOIN_REQUEST";

  static constexpr char PREFAB_CHAT_ME[] = "CHAT_ME";
  static constexpr char PREFAB_CHAT_OTHER[] = "CHAT_OTHER";
  static constexpr char PREFAB_CHALLENGE[] = "CHALLENGE";
  static constexpr char PREFAB_TRANS_RESOURCE_REQUEST[] = "TRANS_RESOURCE_REQUEST";
  static constexpr char PREFAB_SEASONPASS[] = "SEASONPASS";
  static constexpr char PREFAB_FOOD_TRUCK_INGREDIENT_REQUEST[] = "FOOD_TRUCK_INGREDIENT_REQUEST";
  static constexpr char PREFAB_CHANGE_GRADE[] = "CHANGE_GRADE";
  static constexpr char PREFAB_CLUB_DONATION[] = "CLUB_DONATION";

  /// The marker that no player's text may begin with.
  static constexpr char SPECIAL_MESSAGE_TAG[] = "[@SYS_MSG@]";

  TeamChatMessage() : CellSize(-1) {}
  explicit TeamChatMessage(const chat::ChatMessage& message);

  const std::string& ID() const { return id; }
  const std::string& Type() const { return type; }
  const std::string& Message() const { return message; }
  const std::string& From() const { return fromId; }
  const std::string& FromName() const { return who; }
  const Optional<TeamChatSpecialMessage>& SpecialMessage() const { return specialMessage; }
  /// The special message's kind, or "" for a member's message.
  std::string SpecialType() const { return specialMessage ? specialMessage->type : std::string(); }
  /// When it was sent, in local time.
  DateTime Sent() const;
  /// The list cell that shows it.
  std::string MessagePrefabID() const;
  std::string ToString() const;
  void SetInfoDuringParsing(std::string newId, std::string newType, std::string newWhen);

  /// The emoji of a text that is the emoji token "%%{id}%%".
  static Optional<int> EmojiId(const std::string& text);
  static bool IsSystemType(const std::string& type);

  std::string id;
  std::string type;
  std::string message;
  std::string fromId;
  std::string who;
  std::string when;
  Optional<TeamChatSpecialMessage> specialMessage;
  bool IsMessageContinuation = false;
  float CellSize = 0;
};

/// A club chat's history as loaded so far, newest first, and where the older pages go on.
struct TeamChatHistory {
  /// Adds an older page after the messages held: the oldest held so far is measured again, now
  /// that others follow it.
  void AddOlderPage(const List<Ref<TeamChatMessage>>& older, std::string nextCursor, bool hasMore);
  /// Whether every message held was sent after that moment.
  bool AllSentAfter(DateTime moment) const;

  List<Ref<TeamChatMessage>> Messages;
  std::string NextCursor;
  bool HasMoreMessages = false;
};

}  // namespace tresk::clubs
