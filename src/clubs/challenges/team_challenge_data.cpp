/*
 * Holds the record of a club challenge, its conversion to and from chat content, and the server
 * calls that create, join, leave and query the match. The server's creation date ties these
 * together: it is the id sent with later calls, the key for updates and the start of the
 * countdown. Creation has two steps, first the match on the server and then the chat message that
 * carries the record to other members.
 */
#include "clubs/challenges/team_challenge_data.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/client/korvex_client_extensions.h"
#include "chat/service/chat_service.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_config.h"
#include "data/config/tresk_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/net/session.h"

namespace tresk::clubs {
namespace {

/// How long a challenge stays open when the configuration does not say.
constexpr int kDefaultExpiration = 60;

// A missing configuration and a value of zero or less both fall back to the default.
int ChallengeExpiration() {
  const auto config = data::RemoteConfig()->SyncTreskClubsConfig();
  return config && config->challengeExpiration > 0 ? config->challengeExpiration
                                                   : kDefaultExpiration;
}

DateTime UtcNow() { return ServiceLocator::NowProvider()->UtcNow(); }

// Shared by the join, leave and info calls, which differ only in the method's name. The date goes
// back exactly as the server wrote it, and `challenge` must not be null.
Task<Club_AcceptMatchResponse> MatchCall(const char* id, const Ref<TeamChallengeData>& challenge) {
  return Services::Get<backend::IKorvexClient>()->RpcAsync<Club_AcceptMatchResponse>(
      id, Json::Object({{"creationDate", challenge->creationDate}}).ToString());
}

}  // namespace

TeamChallengeData::TeamChallengeData(std::string creationDate, std::string tableId, bool ace,
                                     bool rebello, bool napola, int points,
                                     List<std::string> acceptedPlayers)
    : table_id(std::move(tableId)),
      creationDate(std::move(creationDate)),
      points(points),
      ace(ace),
      rebello(rebello),
      napola(napola),
      acceptedPlayers(std::move(acceptedPlayers)) {}

// These keys are the format of the chat message: `CreateClubMatch` writes them and `Read` takes
// them back, so a renamed key no longer matches messages already posted.
void TeamChallengeData::Fields(Archive& field) {
  field("table_id", table_id);
  field("creationDate", creationDate);
  field("points", points);
  field("ace", ace);
  field("rebello", rebello);
  field("napola", napola);
  field("acceptedPlayers", acceptedPlayers);
  field("ended", ended);
}

Ref<TeamChallengeData> TeamChallengeData::Read(const Json& content) {
  if (!content.IsObject()) return {};
  try {
    auto challenge = MakeRef<TeamChallengeData>();
    FromJsonValueInto(content, *challenge);
    // The date is the id. Without it, unrelated challenges would share one empty key in the
    // controller's records.
    if (challenge->creationDate.empty()) return {};
    return challenge;
  } catch (const Error&) {
    return {};
  }
}

// Looks the table up on first use and keeps the result. A failed lookup is not kept, so a later
// call tries again once the catalogue has the table.
Ref<data::TableConfig> TeamChallengeData::Table() {
  if (table_) return table_;
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto found = tables ? tables->GetFromId(-1, table_id) : nullptr;
  if (!found) return {};
  // A copy, because the rules below belong to this challenge and must not change the catalogue's
  // own entry.
  auto table = MakeRef<data::TableConfig>(*found);
  table->rules.AceTakesAll = ace;
  table->rules.GoldKing = rebello;
  table->rules.Napola = napola;
  // The challenge plays its own target: 0 is a quick match of one hand.
  table->pointsToWin = points;
  table_ = table;
  return table_;
}

// Creation time plus the configured lifetime: created at 12:00:00 with 60 seconds, it ends at
// 12:01:00.
DateTime TeamChallengeData::End() const {
  const auto created = DateTime::TryParse(creationDate, DateStyle::AdjustToUniversal);
  // An unreadable date gives an end well in the past, so the challenge counts as over instead of
  // throwing.
  if (!created) return UtcNow() - TimeSpan::FromDays(5);
  // Keeps the ticks and marks them as UTC, to match the clock that `Ended` compares with.
  return DateTime::FromTicks(created->Ticks(), DateTimeKind::Utc) +
         TimeSpan::FromSeconds(ChallengeExpiration());
}

// An explicit flag outweighs both the table and the clock. Otherwise the challenge is still open
// at the exact moment of its end, as the comparison is strict. Not const, since `Table` may fill
// its cache.
bool TeamChallengeData::Ended() {
  if (ended) return *ended;
  // A table that no catalogue of this game holds cannot be played: the challenge is over.
  if (!Table()) return true;
  return End() < UtcNow();
}

void CreateClubMatchRequest::Fields(Archive& field) {
  field("playersRequest", playersRequest);
  field("playersId", playersId);
}

void CreateClubMatchResponse::Fields(Archive& field) {
  field("operationCompleted", operationCompleted);
  field("creationDate", creationDate);
}

void Club_AcceptMatchResponse::Fields(Archive& field) {
  field("operationCompleted", operationCompleted);
  field("ready", ready);
  field("playersId", playersId);
}

void ClubMatchData::Fields(Archive& field) {
  field("napola", napola);
  field("rebello", rebello);
  field("ace", ace);
  field("points", points);
}

void Club_CreateMatchResponse::Fields(Archive& field) {
  field("challengeInstanceId", challengeInstanceId);
  field("tableId", tableId);
  field("challenged", challenged);
  field("challengeCustomData", challengeCustomData);
}

void ClubMatchNotificationData::Fields(Archive& field) {
  // Compared with `ChallengeID()` to find the record, so it has to be the creation date in the
  // same spelling.
  field("challengeID", challengeID);
  field("players", players);
}

// Errors thrown here reach the caller as a rejected promise. The chat post comes second because it
// needs the creation date that the server returns.
Promise<Club_CreateMatchResponse> CreateClubMatch(CreateClubMatchRequest request,
                                                  std::string tableId, bool ace, bool rebello,
                                                  bool napola, int points) {
  const auto me = data::CurrentUser();
  const std::string clubId = me ? me->Team().id : std::string();
  // Also covers a missing user, whose club id is empty here, so `me` can be used freely below.
  if (clubId.empty()) throw InvalidOperationError("The player has no club");
  const auto client = Services::Get<backend::IKorvexClient>();
  const auto created = co_await client->RpcAsync<CreateClubMatchResponse>(
      "ClubMatch_CreateMatch", ToJson(request, JsonMode::Fields));
  if (!created.operationCompleted) throw ClubMatchRefusedError("The club match was refused");
  const auto session = client->CurrentSession();
  // The session's identity is preferred, with the user's own data when there is no session.
  const std::string userId = session ? session->UserId : me->UserId;
  const std::string userName = session ? session->Username : me->DisplayName();
  // The request's players become the accepted ones, so the creator is already in the challenge
  // when others read it.
  const TeamChallengeData challenge(created.creationDate, tableId, ace, rebello, napola, points,
                                    request.playersId);
  const auto content = Json::Object({{"systemMessageType", "MATCH_REQUEST"},
                                     {"toUserId", userId},
                                     {"toUsername", userName},
                                     {"challenge", ToJsonValue(challenge)}});
  const auto sent = co_await Services::Get<chat::IKorvexChat>()->SendClubMessage(
      clubId, "MATCH_REQUEST", content, me->DisplayName());
  if (!sent.success) throw InvalidOperationError("The match request could not be posted");
  // Only the id is filled in; the other fields keep their defaults, and callers must not read the
  // table or the rules from here.
  Club_CreateMatchResponse response;
  response.challengeInstanceId = created.creationDate;
  co_return response;
}

// A completed call does not yet mean a joined match: the caller has to look at
// `operationCompleted`, then at `ready`.
Promise<Club_AcceptMatchResponse> AcceptClubMatch(Ref<TeamChallengeData> challenge) {
  co_return co_await MatchCall("ClubMatch_JoinMatch", challenge);
}

Promise<Club_AcceptMatchResponse> LeaveClubMatch(Ref<TeamChallengeData> challenge) {
  co_return co_await MatchCall("ClubMatch_LeaveMatch", challenge);
}

Promise<Club_AcceptMatchResponse> GetClubMatchInfo(Ref<TeamChallengeData> challenge) {
  co_return co_await MatchCall("ClubMatch_GetMatchInfo", challenge);
}

}  // namespace tresk::clubs
