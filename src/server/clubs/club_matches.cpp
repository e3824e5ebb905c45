#include <map>

#include "platform/base/archive.h"
#include "server/clubs/club_chat.h"
#include "server/clubs/club_life.h"
#include "server/clubs/club_store.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"

namespace tresk::server {
namespace {

constexpr int kClubMatchUpdate = 10210;
constexpr size_t kMaxDateText = 40;

/// The part of the clubs' screens configuration that the server keeps to.
struct ClubMatchSettings {
  void Fields(Archive& field) { field("challengeExpiration", challengeExpiration); }
  void Validate() const {
    if (challengeExpiration <= 0) throw Error("challengeExpiration must be above 0");
  }

  int challengeExpiration = 60;
};

struct ClubMatch {
  std::string clubId;
  int seats = 2;
  List<std::string> players;
  DateTime expiresAt;
  std::string creatorId;
  /// The creator announces the match in the club's channel once.
  bool announced = false;
};

/// The open matches by their creation date, which is each one's id.
struct ClubMatches {
  std::map<std::string, ClubMatch, std::less<>> byDate;
  DateTime lastCreated;
};

Json Answer(bool completed, bool ready, const List<std::string>& players) {
  return Json::Object(
      {{"operationCompleted", completed}, {"ready", ready}, {"playersId", ToJsonValue(players)}});
}

void Forget(Call& call) {
  auto& matches = call.Use<ClubMatches>().byDate;
  std::erase_if(matches, [&](const auto& entry) { return entry.second.expiresAt <= call.Now(); });
}

void Tell(Call& call, const std::string& clubId, const std::string& date,
          const List<std::string>& players) {
  ClubStore store(call);
  const auto content = Json::Object({{"challengeID", date}, {"players", ToJsonValue(players)}});
  for (const auto& member : store.Members(clubId)) {
    Notify(call, member.userId, {.code = kClubMatchUpdate, .content = content});
  }
}

/// A date that no other match has had, so that it can be the match's id.
DateTime NewCreationDate(Call& call) {
  auto& matches = call.Use<ClubMatches>();
  DateTime date = call.Now();
  if (date <= matches.lastCreated) date = matches.lastCreated.AddTicks(1);
  matches.lastCreated = date;
  return date;
}

/// Takes the caller out of every open match but `kept`, and ends those left empty.
void Withdraw(Call& call, const std::string& kept = {}) {
  auto& matches = call.Use<ClubMatches>().byDate;
  for (auto& [date, match] : matches) {
    if (date != kept && match.players.Remove(call.UserId())) {
      Tell(call, match.clubId, date, match.players);
    }
  }
  std::erase_if(matches, [](const auto& entry) { return entry.second.players.IsEmpty(); });
}

/// The caller's club's open match of that date, or none. Whoever has left the club since has no
/// seat in it any more.
ClubMatch* MatchOf(Call& call, const Json& request, std::string& date) {
  Forget(call);
  date = request["creationDate"].StringOr("");
  if (date.size() > kMaxDateText) return nullptr;
  auto& matches = call.Use<ClubMatches>().byDate;
  const auto found = matches.find(date);
  if (found == matches.end()) return nullptr;
  ClubStore store(call);
  auto& match = found->second;
  if (match.clubId != store.ClubOf(call.UserId())) return nullptr;
  if (match.players.RemoveAll(
          [&](const std::string& player) { return store.ClubOf(player) != match.clubId; }) > 0) {
    if (match.players.IsEmpty()) {
      matches.erase(found);
      return nullptr;
    }
    Tell(call, match.clubId, date, match.players);
  }
  return &match;
}

Json CreateMatch(Call& call, const Json& request) {
  Forget(call);
  const auto clubId = ClubStore(call).ClubOf(call.UserId());
  const int seats = request["playersRequest"].IntOr(0);
  if (clubId.empty() || (seats != 2 && seats != 4)) {
    return Json::Object({{"operationCompleted", false}, {"creationDate", ""}});
  }
  // A member has one open match at a time: a new one withdraws the caller from the others.
  Withdraw(call);
  auto& matches = call.Use<ClubMatches>().byDate;

  const auto& settings = call.Config<ClubMatchSettings>();
  const auto date = NewCreationDate(call).ToString("O");
  const ClubMatch match{
      .clubId = clubId,
      .seats = seats,
      .players = {call.UserId()},
      .expiresAt = call.Now() + TimeSpan::FromSeconds(settings.challengeExpiration),
      .creatorId = call.UserId()};
  matches.emplace(date, match);
  Tell(call, clubId, date, match.players);
  return Json::Object({{"operationCompleted", true}, {"creationDate", date}});
}

Json JoinMatch(Call& call, const Json& request) {
  std::string date;
  auto* match = MatchOf(call, request, date);
  if (!match) return Answer(false, false, {});
  const bool full = match->players.Count() >= match->seats;
  if (!match->players.Contains(call.UserId())) {
    if (full) return Answer(false, true, match->players);
    // Joining one match withdraws the caller from any other, as creating one does. The match
    // itself is kept: it has a player other than the caller.
    Withdraw(call, date);
    match = &call.Use<ClubMatches>().byDate.at(date);
    match->players.Add(call.UserId());
    Tell(call, match->clubId, date, match->players);
  }
  return Answer(true, match->players.Count() >= match->seats, match->players);
}

Json LeaveMatch(Call& call, const Json& request) {
  std::string date;
  auto* match = MatchOf(call, request, date);
  if (!match) return Answer(true, false, {});
  if (!match->players.Remove(call.UserId())) {
    return Answer(true, match->players.Count() >= match->seats, match->players);
  }
  const auto players = match->players;
  const auto clubId = match->clubId;
  if (players.IsEmpty()) call.Use<ClubMatches>().byDate.erase(date);
  Tell(call, clubId, date, players);
  return Answer(true, false, players);
}

/// No players: the match has ended or expired.
Json GetMatchInfo(Call& call, const Json& request) {
  std::string date;
  const auto* match = MatchOf(call, request, date);
  if (!match) return Answer(true, false, {});
  return Answer(true, match->players.Count() >= match->seats, match->players);
}

bool TakeAnnouncement(Call& call, const std::string& clubId, const std::string& userId,
                      const std::string& creationDate) {
  Forget(call);
  auto& matches = call.Use<ClubMatches>().byDate;
  const auto found = matches.find(creationDate);
  if (found == matches.end()) return false;
  auto& match = found->second;
  if (match.clubId != clubId || match.creatorId != userId || match.announced) return false;
  match.announced = true;
  return true;
}

}  // namespace

void InstallClubMatches(ServerBuilder& server) {
  server.Config<ClubMatchSettings>("treskClubs");
  server.Rpc("ClubMatch_CreateMatch", CreateMatch);
  server.Rpc("ClubMatch_JoinMatch", JoinMatch);
  server.Rpc("ClubMatch_LeaveMatch", LeaveMatch);
  server.Rpc("ClubMatch_GetMatchInfo", GetMatchInfo);
  server.Use<ClubChatPosts>().takeChallenge = TakeAnnouncement;
}

}  // namespace tresk::server
