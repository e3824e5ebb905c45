/*
 * Describes each call as a pair of plain records, one for the request and one for the answer,
 * whose `Fields` names every member that goes through the archive. Requests build on
 * `ServerCallData` and answers on `ServerCallResponse`. `Fields` is not virtual, so a record has
 * to be handled as its own type: through a reference to the base, only the base's fields would be
 * seen.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/records/server_call.h"

// The requests and answers that any game on this backend shares. The game supplies its own records
// as type arguments (`Ref<TreskUser>`, say); a part for which it names none is kept as JSON.
namespace tresk::backend {

// `TUser` shapes no field here. It makes the request a different type for each user record, but
// does not change what is sent.
template <class TUser>
struct GetBotProfile : ServerCallData {
  void Fields(Archive& field) {
    // This `Fields` hides the one of the base, so the base's has to be called by name. Without the
    // call, the user id, app version and bundle id would be left out.
    ServerCallData::Fields(field);
    field("id", id);
    field("name", name);
    field("level", level);
    field("coins", coins);
    field("tokens", tokens);
    field("league", league);
    field("goldenPass", goldenPass);
    field("scudetti", scudetti);
  }

  std::string id;
  std::string name;
  int level = 0;
  // 64 bits wide, like `tokens`, so a balance of 3000000000 fits; the `int` members around it end
  // at 2147483647.
  int64_t coins = 0;
  int64_t tokens = 0;
  int league = 0;
  int goldenPass = 0;
  int scudetti = 0;
};

template <class TUser>
struct GetBotProfileResult : ServerCallResponse {
  // The base of answers has no fields of its own, so there is nothing to call first, unlike in a
  // request.
  void Fields(Archive& field) { field("profile", profile); }

  // The braces matter for a plain type argument, which would otherwise start with an indeterminate
  // value.
  TUser profile{};
};

template <class TUser>
struct GetFriends : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("friendIds", friendIds);
  }

  List<std::string> friendIds;
};

template <class TUser>
struct GetFriendsResult : ServerCallResponse {
  void Fields(Archive& field) { field("friends", friends); }

  List<TUser> friends;
};

template <class TUser, class TLeaderboardEntry>
struct GetLeaderboard : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("leaderboardId", leaderboardId);
  }

  std::string leaderboardId;
};

template <class TUser, class TLeaderboardEntry>
struct GetLeaderboardResult : ServerCallResponse {
  void Fields(Archive& field) {
    field("top", top);
    field("aroundMe", aroundMe);
  }

  // Nothing here keeps an entry from being in both lists, so code that joins them has to expect
  // the same player twice.
  List<TLeaderboardEntry> top;
  List<TLeaderboardEntry> aroundMe;
};

template <class TConversation>
struct GetMyConversations : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("since", since);
  }

  // Handed on as text, with no parsing or check here; it starts empty.
  std::string since;
};

template <class TConversation>
struct GetMyConversationsResult : ServerCallResponse {
  void Fields(Archive& field) { field("result", result); }

  List<TConversation> result;
};

// Adds no `Fields`, so the inherited one serves and only the three base fields are sent.
template <class TResponse>
struct GetNotifications : ServerCallData {};

template <class TFriendRequest, class TReceivedCurrency, class TBroadcastMessage = Json>
struct GetNotificationsResponse : ServerCallResponse {
  void Fields(Archive& field) {
    field("friendRequests", friendRequests);
    field("receivedCurrency", receivedCurrency);
    field("broadcastMessages", broadcastMessages);
  }

  List<TFriendRequest> friendRequests;
  List<TReceivedCurrency> receivedCurrency;
  List<TBroadcastMessage> broadcastMessages;
};

// Only `TLeaderboard` and `TSpecialEvent` shape the fields. The other two have no default, so a
// use of this record has to name them anyway.
template <class TUser, class TLeaderboard, class TLeaderboardEntry, class TSpecialEvent = Json>
struct GetSpecialEventResponse : ServerCallResponse {
  void Fields(Archive& field) {
    field("eventData", eventData);
    field("leaderboard", leaderboard);
  }

  TSpecialEvent eventData{};
  TLeaderboard leaderboard{};
};

template <class TUser>
struct GetUserProfile : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("targetUserId", targetUserId);
  }

  std::string targetUserId;
};

template <class TUser>
struct GetUserProfileResult : ServerCallResponse {
  void Fields(Archive& field) { field("profile", profile); }

  TUser profile{};
};

template <class TUser>
struct GetUsersProfile : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("userIds", userIds);
  }

  List<std::string> userIds;
};

template <class TUser>
struct GetUsersProfileResult : ServerCallResponse {
  void Fields(Archive& field) { field("profiles", profiles); }

  // Nothing in this record ties a position here to one in the `userIds` of the request, so tell
  // profiles apart by what they hold, not by index.
  List<TUser> profiles;
};

struct DeviceData {
  void Fields(Archive& field) {
    field("id", id);
    field("platform", platform);
    field("model", model);
  }

  std::string id;
  std::string platform;
  std::string model;
};

// Defaults are filled from the right: a game with its own record for the ban has to name the
// special event and the ingredient too, even if both stay `Json`.
template <class TUser, class TConfig, class TSpecialEvent = Json, class TIngredient = Json,
          class TBan = Json>
struct OpenAppResult : ServerCallResponse {
  void Fields(Archive& field) {
    field("user", user);
    field("config", config);
    field("abTests", abTests);
    field("newMessageCount", newMessageCount);
    field("versionCheck", versionCheck);
    field("version", version);
    field("lastAccessUserId", lastAccessUserId);
    field("unifiedSpecialEvents", unifiedSpecialEvents);
    field("foodTruckIngredients", foodTruckIngredients);
    field("emojiDeck", emojiDeck);
    field("userBan", userBan);
    // This name begins with a capital, unlike the others here, and changing its case changes what
    // is written.
    field("UserMigrationKey", UserMigrationKey);
  }

  TUser user{};
  TConfig config{};
  List<ABTestVariantDefinition> abTests;
  int newMessageCount = 0;
  std::string versionCheck;
  std::string version;
  std::string lastAccessUserId;
  List<TSpecialEvent> unifiedSpecialEvents;
  List<TIngredient> foodTruckIngredients;
  List<int64_t> emojiDeck;
  TBan userBan{};
  std::string UserMigrationKey;
};

// The default `TResult` keeps special events, ingredients and the ban as JSON. A game with records
// of its own for these has to pass its own `OpenAppResult`, or `DeltaBase` cannot hold the answer
// it received.
template <class TUser, class TConfig, class TConfigVersions,
          class TResult = OpenAppResult<TUser, TConfig>>
struct OpenApp : ServerCallData {
  // A member reaches the archive only through a line here, so a new one without a line is silently
  // left out, as `DeltaBase` is on purpose.
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("device", device);
    field("country", country);
    field("language", language);
    field("configVersions", configVersions);
    field("acquisitionChannel", acquisitionChannel);
    field("acquisitionCampaign", acquisitionCampaign);
    field("pushJsonData", pushJsonData);
    field("playedGames", playedGames);
    field("locale_lang", locale_lang);
    field("timezone", timezone);
  }

  DeviceData device;
  std::string country;
  std::string language;
  TConfigVersions configVersions{};
  std::string acquisitionChannel;
  std::string acquisitionCampaign;
  std::string pushJsonData;
  int64_t playedGames = 0;
  std::string locale_lang;
  std::string timezone;
  /// The earlier answer that the new one is a change to. It is not sent.
  Optional<TResult> DeltaBase;
};

}  // namespace tresk::backend
