#include "server/profiles/profiles.h"

#include <algorithm>

#include "platform/base/crypto.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/base/text.h"
#include "server/accounts/accounts.h"
#include "server/clubs/club_store.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/friends/friends.h"
#include "server/players/player.h"
#include "server/players/player_rules.h"
#include "server/profiles/profile_parts.h"

namespace tresk::server {
namespace {

constexpr int kMaxProfilesAtOnce = 500;
constexpr int kMaxBotLevel = 1000;
constexpr int kExperienceOfAnAverageMatch = 35;
constexpr int kMaxFoundAtOnce = 50;
constexpr size_t kMaxSearchTerm = 64;

/// The part of the "friends" configuration that a search keeps to.
struct SearchRules {
  void Fields(Archive& field) { field("minSearchLength", minSearchLength); }

  int minSearchLength = 3;
};

/// A guest's name is a marker and a number, which the game shows as one of these words and the
/// number, in the player's language: a search finds the name as either shows it.
constexpr std::string_view kGuestMarker = "$GUEST$";
constexpr std::string_view kGuestWords[] = {"Player", "Giocatore"};

bool NameHolds(const std::string& name, std::string_view term) {
  if (ContainsIgnoreCase(name, term)) return true;
  if (!name.starts_with(kGuestMarker)) return false;
  const std::string_view number = std::string_view(name).substr(kGuestMarker.size());
  for (const auto word : kGuestWords) {
    if (ContainsIgnoreCase(std::string(word) + std::string(number), term)) return true;
  }
  return false;
}

/// The club that a card shows beside the player, and the grade held there; none outside one.
Optional<Json> ClubCardOf(Call& call, const std::string& userId) {
  ClubStore store(call);
  const auto clubId = store.ClubOf(userId);
  const auto club = clubId.empty() ? Optional<StoredClub>() : store.Find(clubId);
  if (!club) return {};
  const auto member = store.Member(club->id, userId);
  Json team = Json::Object({{"id", club->id},
                            {"name", club->name},
                            {"grade", member ? member->role : std::string()},
                            {"division", Format("division{0}", club->level)}});
  if (const auto logo = Json::TryParse(club->logo)) team.Set("logo", *logo);
  // Its titles, and the championship's medal while it lasts, are the club's own data.
  if (const auto custom = Json::TryParse(club->customData); custom && custom->IsObject()) {
    team.Set("scudetti", (*custom)["scudetti"].IntOr(0));
    team.Set("championshipVanityExpiration",
             (*custom)["championshipVanityExpiration"].StringOr(""));
  }
  return team;
}

/// The public profile with the club, which every list of players shows beside the name.
Json WithClub(Call& call, const Player& player) {
  Json profile = player.PublicProfile();
  if (const auto team = ClubCardOf(call, player.Id())) profile.Set("team", *team);
  return profile;
}

/// The profile that a card shows: with the trophies and cups, and the club.
Json WithAwards(Call& call, const Player& player) {
  return WithClub(call, player).Set("awards", AwardsOf(call, player.Id()));
}

Json GetUser(Call& call, const Json& request) {
  const Player player(call, request["targetUserId"].StringOr(""));
  return Json::Object({{"profile", WithAwards(call, player)}});
}

Json GetUsers(Call& call, const Json& request) {
  const auto userIds = FromJsonValue<List<std::string>>(request["userIds"]);
  if (userIds.Count() > kMaxProfilesAtOnce) throw BadRequest("Too many userIds");
  Json profiles = Json::Array();
  for (const std::string& id : userIds) {
    if (FindAccount(call, id)) profiles.Add(WithAwards(call, Player(call, id)));
  }
  return Json::Object({{"profiles", profiles}});
}

/// The players whose name, as the game shows it, holds the term, whatever its case, by name and
/// then id; never the caller, nor a player who blocks the caller. Bots are not players here.
Json FindPlayers(Call& call, const Json& request) {
  const auto term = request["searchTerm"].StringOr("");
  const int limit =
      std::clamp(IntOf(request["limit"], "limit", kMaxFoundAtOnce), 1, kMaxFoundAtOnce);
  const auto cursorText = request["cursor"].StringOr("");
  const auto offset = cursorText.empty() ? Optional<int64_t>(0) : TryParseInt64(cursorText);
  if (!offset || *offset < 0) throw BadRequest("Malformed cursor");
  if (term.size() > kMaxSearchTerm) throw BadRequest("The search term is too long");
  const auto none = Json::Object({{"players", Json::Array()}, {"canFetchMore", false}});
  if (Utf16Length(Trim(term)) < call.Config<SearchRules>().minSearchLength) return none;

  const auto blockers = BlockersOf(call, call.UserId());
  List<std::string> found;
  for (const auto& row : call.Db().Query(
           "SELECT id, display_name FROM accounts WHERE id != ? ORDER BY display_name, id",
           call.UserId())) {
    const auto id = row[0].Text();
    if (NameHolds(row[1].Text(), Trim(term)) && !blockers.Contains(id)) found.Add(id);
  }
  auto players = Json::Array();
  const int first = static_cast<int>(std::min<int64_t>(*offset, found.Count()));
  for (const std::string& id : found.Skip(first).Take(limit)) {
    players.Add(WithClub(call, Player(call, id)));
  }
  const bool more = first + limit < found.Count();
  Json answer = Json::Object({{"players", players}, {"canFetchMore", more}});
  if (more) answer.Set("cursor", ToText(first + limit));
  return answer;
}

/// The same bot gets the same history whenever it is looked at.
Random RandomFor(const std::string& botId) {
  uint64_t seed = 0;
  for (const unsigned char byte : Sha256(botId).substr(0, sizeof seed)) seed = seed << 8 | byte;
  return Random(seed);
}

Json MadeUpStatistics(int played, int64_t coins, Random& random) {
  const auto share = [&](int count, float from, float to) {
    return SaturateToInt(static_cast<float>(count) * random.NextFloat(from, to));
  };
  const int won = share(played, 0.42f, 0.6f);
  const int hands = share(played, 2.6f, 3.2f);
  Json total = Json::Object({{"gPlayed", played},
                             {"gWon", won},
                             {"MultiPlayed2p", played},
                             {"MultiWins2p", won},
                             {"MultiPlayed2pH", hands},
                             {"pDone", share(played, 8, 10)},
                             {"maxCoins", coins},
                             {"MaxTreskeH", random.Next(1, 5)}});
  for (const char* key : {"MultiWins2pH", "MultiTreske", "MultiDenari", "MultiPrimiera",
                          "MultiCarte", "MultiSette"}) {
    total.Set(key, share(hands, 0.38f, 0.55f));
  }
  return Json::Object({{"total", total}});
}

Json GetBot(Call& call, const Json& shown) {
  const std::string id = shown["id"].StringOr("");
  if (id.empty()) throw BadRequest("id is missing");
  const int number = std::clamp(shown["level"].IntOr(1), 1, kMaxBotLevel);
  const auto& levels = call.Config<Levels>();
  auto level = levels.At(0);
  while (level.number < number) level = levels.At(level.to);

  Random random = RandomFor(id);
  const int64_t experience = level.from + random.Next(static_cast<int>(level.to - level.from));
  const int played = static_cast<int>(experience / kExperienceOfAnAverageMatch) + 1;
  const int64_t coins = shown["coins"].Int64Or(0);
  const Json profile = Json::Object({
      {"id", id},
      {"name", shown["name"].StringOr("")},
      {"lvl", number},
      {"exp", experience},
      {"xpRange", Json::Object({{"min", level.from}, {"max", level.to}})},
      {"coins", coins},
      {"tokens", shown["tokens"].Int64Or(0)},
      {"joinD", call.Now().Date().AddDays(-played / 4 - random.Next(30)).ToString("O")},
      {"league", Json::Object({{"currentLeague", shown["league"].IntOr(0)}})},
      {"goldenPass", shown["goldenPass"].IntOr(0)},
      {"scudetti", shown["scudetti"].IntOr(0)},
      {"startMatches", played},
      {"endMatches", played},
      {"stats", MadeUpStatistics(played, coins, random)},
  });
  return Json::Object({{"profile", profile}});
}

}  // namespace

void InstallProfiles(ServerBuilder& server) {
  server.Config<SearchRules>("friends");
  server.Rpc("TreskUser_Get", GetUser);
  server.Rpc("TreskUser_GetFriendsByIds", GetUsers);
  server.Rpc("TreskUser_FindPlayers", FindPlayers);
  server.Rpc("Bot_GetBot", GetBot);
  InstallTrophies(server);
  InstallCelebrations(server);
  InstallAchievementRewards(server);
  InstallMonthlyStatistics(server);
}

}  // namespace tresk::server
