#include "server/competitions/divisions/divisions.h"

#include <algorithm>

#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/clubs/club_store.h"
#include "server/competitions/championship/championship.h"
#include "server/competitions/divisions/division_groups.h"
#include "server/competitions/divisions/division_rules.h"
#include "server/competitions/divisions/global_champions.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/developer/developer.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/replay.h"
#include "server/settlement/settlement.h"

namespace tresk::server::divisions {
namespace {

constexpr int kAsyncJoinEventCode = 15001;
constexpr size_t kMaxRoundIdLength = 128;
constexpr std::string_view kRoundOver = "DivisionRoundOver";
constexpr std::string_view kHint = "TeamDivisions";
constexpr std::string_view kBoosterX2 = "items.boosterDivisionX2";
constexpr std::string_view kBoosterX3 = "items.boosterDivisionX3";

/// The club's group of the round played now, which it joins here if it has not yet.
Optional<Group> CurrentGroup(Call& call, const std::string& clubId) {
  const auto round = calendar::PlayedNow(call, kEventType);
  if (!round) return {};
  if (auto group = GroupOfClub(call, clubId, round->id)) return group;
  const auto club = ClubStore(call).Find(clubId);
  if (!club) return {};
  return Join(call, clubId, *round, LevelOf(call, *club));
}

std::string RoundIdOf(const Json& request) {
  const Json& roundId = request["roundId"];
  if (roundId.IsNull()) return {};
  if (!roundId.IsString() || roundId.AsString().size() > kMaxRoundIdLength) {
    throw BadRequest("roundId is not valid");
  }
  return roundId.AsString();
}

/// The caller's group of a round: the current one for an empty id.
Optional<Group> GroupAsked(Call& call, const std::string& roundId, const std::string& clubId) {
  if (!roundId.empty()) {
    calendar::PlayedNow(call, kEventType);
    return GroupById(call, roundId);
  }
  if (clubId.empty()) return {};
  return CurrentGroup(call, clubId);
}

DateTime ShownAt(Call& call, const Group& group) { return std::min(call.Now(), group.active.end); }

// The calls.

/// `DivisionRoundLeaderboard` of a round, or of the caller's club's current one.
Json GetRoundLeaderboard(Call& call, const Json& request) {
  const std::string roundId = RoundIdOf(request);
  const std::string clubId = ClubStore(call).ClubOf(call.UserId());
  const auto group = GroupAsked(call, roundId, clubId);
  if (!group) return Json::Object({{"Leaderboard", Json::Array()}});
  const List<Standing> standings = StandingsOf(call, *group, ShownAt(call, *group));
  return Json::Object({{"Leaderboard", EntriesOf(call, *group, standings, standings.Count())},
                       {"RoundInfo", RoundInfoOf(call, *group, clubId)}});
}

/// The best clubs of a division's last closed round over all its groups, in the form of a round.
Json GetChampionsLeaderboard(Call& call, const Json& request) {
  const Json& divisionId = request["division"];
  if (!divisionId.IsString()) throw BadRequest("division is not valid");
  const auto division = call.Config<DivisionLadder>().ById(divisionId.AsString());
  if (!division) throw BadRequest("No such division");
  calendar::PlayedNow(call, kEventType);
  const List<GroupPlace> places = Groups(call).LastSettledPlaces(
      kEventType, division->division,
      [&](const Group& group) { return StandingsOf(call, group, group.active.end); });
  if (places.IsEmpty()) {
    // No round of the division has closed yet: the division alone, which the popup names.
    return Json::Object(
        {{"Leaderboard", Json::Array()},
         {"RoundInfo", Json::Object({{"division", division->Id()}, {"totalTeams", 0}})}});
  }
  const List<GroupPlace> best = BestPlaces(places, call.Config<DivisionRounds>().championsShown);
  Json leaderboard = Json::Array();
  for (int i = 0; i < best.Count(); ++i) {
    Json entry = EntriesOf(call, best[i].group, {best[i].standing}, best[i].rows)[0];
    leaderboard.Add(entry.Set("rank", i + 1).Set("promotionStatus", 0));
  }
  // The places are the division's across its groups, where no group's moves apply.
  Json info = RoundInfoOf(call, places.First().group, "");
  info.Set("round", places.First().group.roundId)
      .Set("totalTeams", places.Count())
      .Set("promoted", 0)
      .Set("demoted", 0);
  return Json::Object({{"Leaderboard", leaderboard}, {"RoundInfo", info}});
}

/// The members of the caller's club in a round, the best first, with the chest of the club's
/// place for those who scored.
Json GetClubPlayersLeaderboard(Call& call, const Json& request) {
  const std::string roundId = RoundIdOf(request);
  ClubStore store(call);
  const std::string clubId = store.ClubOf(call.UserId());
  const Json none = Json::Object({{"leaderboard", Json::Array()}, {"startingPenalty", 0}});
  if (clubId.empty()) return none;
  const auto group = GroupAsked(call, roundId, clubId);
  if (!group) return none;
  auto points = MemberPoints(call, group->id, clubId);
  if (group->active.Contains(call.Now())) {
    for (const StoredMember& member : store.Members(clubId)) {
      if (!points.Any([&](const auto& row) { return row.first == member.userId; })) {
        points.Add({member.userId, 0});
      }
    }
  }
  const List<Standing> standings = StandingsOf(call, *group, ShownAt(call, *group));
  const auto club = standings.FirstOrDefault(
      [&](const Standing& row) { return row.bot < 0 && row.entrantId == clubId; });
  const Json chest = PrizesOf(call, group->level, club.rank);
  Json leaderboard = Json::Array();
  for (int i = 0; i < points.Count(); ++i) {
    const auto& [userId, score] = points[i];
    leaderboard.Add(Json::Object({{"userId", userId},
                                  {"score", score},
                                  {"rank", i + 1},
                                  {"user", ShownRecord(call, userId)},
                                  {"prizes", score > 0 ? chest : Json::Array()}}));
  }
  return Json::Object({{"leaderboard", leaderboard}, {"startingPenalty", club.startingPenalty}});
}

/// The caller's club's last closed rounds, the newest first.
Json GetHistory(Call& call) {
  calendar::PlayedNow(call, kEventType);
  const std::string clubId = ClubStore(call).ClubOf(call.UserId());
  Json history = Json::Array();
  if (clubId.empty()) return Json::Object({{"history", history}});
  for (const Row& row : call.Db().Query(
           "SELECT t.result FROM division_teams t JOIN division_groups g ON g.id = t.group_id "
           "WHERE t.club_id = ? AND t.result IS NOT NULL ORDER BY g.active_end DESC LIMIT ?",
           clubId, call.Config<DivisionRounds>().historyLength)) {
    history.Add(Json::Parse(row[0].Text()));
  }
  return Json::Object({{"history", history}});
}

/// The round's result, once per member: its chest for one who scored, and the popup gone for
/// anyone.
Redemption Redeem(Call& call, const Json& data) {
  calendar::PlayedNow(call, kEventType);
  const Json& roundId = data.IsObject() ? data["roundId"] : data;
  if (!roundId.IsString() || roundId.AsString().size() > kMaxRoundIdLength) {
    throw BadRequest("The round is not valid");
  }
  const auto row = call.Db().QueryRow(
      "SELECT prizes FROM division_results WHERE user_id = ? AND group_id = ? AND cleared = 0",
      call.UserId(), roundId.AsString());
  if (!row) return {.redeemed = false, .data = Json::Array()};
  call.Db().Execute("UPDATE division_results SET cleared = 1 WHERE user_id = ? AND group_id = ?",
                    call.UserId(), roundId.AsString());
  PushQuickNotifications(call);
  const Json prizes = Json::Parse((*row)[0].Text());
  if (prizes.Count() == 0) return {.redeemed = false, .data = Json::Array()};
  Player player(call);
  PayAmounts(player, FromJsonValue<List<Amount>>(prizes));
  return {.redeemed = true, .data = prizes};
}

/// Moves the caller's club to the division of a rank, out of the round that it plays now.
Json ForceChangeClubRank(Call& call, const Json& request) {
  RequireDeveloper(call);
  const auto& ladder = call.Config<DivisionLadder>();
  const int rank = static_cast<int>(
      WholeNumberIn(request["amount"], "amount", 0, ladder.divisions.Count() - 1, 0));
  ClubStore store(call);
  auto club = store.Find(store.ClubOf(call.UserId()));
  if (!club) throw Conflict("The player has no club");
  if (const auto round = calendar::PlayedNow(call, kEventType)) {
    call.Db().Execute("DELETE FROM division_members WHERE round_id = ? AND club_id = ?", round->id,
                      club->id);
    call.Db().Execute(
        "DELETE FROM division_teams WHERE round_id = ? AND club_id = ? AND "
        "result IS NULL",
        round->id, club->id);
  }
  club->level = ladder.divisions[rank].division;
  store.Save(*club);
  store.RefreshMembersData(*club);
  store.NotifyMembersOfChange(*club);
  return Json::Object({{"result", "ok"}});
}

// Points.

/// A member's match at a table of the catalogue, not for training nor with an invited friend:
/// online, only one that its players searched for.
bool Counts(Call& call, const MatchReport& match) {
  const Stakes& stakes = match.stakes;
  if (match.outcome == MatchOutcome::Unfinished || stakes.isTraining) return false;
  if (!match.request["inviteUserId"].StringOr("").empty()) return false;
  if (!stakes.isOnline) return true;
  const auto relayed = FindRelayedMatchOf(call, match.matchId, call.UserId());
  return relayed && !relayed->matchCode.empty();
}

std::string_view BoosterItem(const DivisionLadder& ladder, bool triple) {
  if (triple) {
    return ladder.boosterItemTypeX3.empty() ? kBoosterX3
                                            : std::string_view(ladder.boosterItemTypeX3);
  }
  return ladder.boosterItemType.empty() ? kBoosterX2 : std::string_view(ladder.boosterItemType);
}

double BoosterOf(Call& call, const Player& player) {
  const auto& ladder = call.Config<DivisionLadder>();
  if (player.ItemCount(BoosterItem(ladder, true)) > 0) return ladder.boosterMultiplierX3;
  if (player.ItemCount(BoosterItem(ladder, false)) > 0) return ladder.boosterMultiplier;
  return 1;
}

/// The player's one booster item of a kind, to end at `until`.
void HoldBoosterUntil(PurchaseGrant& grant, const std::string& item, DateTime until) {
  while (grant.player.TakeItem(item)) {
  }
  grant.player.AddItem(item, until);
  grant.rewards.Add(Json::Object({{"id", item}, {"amount", 1}}));
}

/// A booster bought in the store: its item, for as long as the store's bundle lasts (a day when
/// the bundle names no duration). Bought while one of its kind runs, it lengthens that one, so
/// that the time paid for is not spent alongside the time held: the one item left ends that
/// much later, and its countdown shows the whole of it. The game tells that a booster runs by
/// the double item, and that it is a triple by the triple item beside it, so a double item runs
/// at least as long as the triple.
void GrantBooster(Call& call, PurchaseGrant& grant) {
  const auto& ladder = call.Config<DivisionLadder>();
  const std::string& id = grant.purchasable.id;
  if (id.empty() || (id != ladder.boosterShortCode && id != ladder.boosterShortCodeX3)) return;
  const auto bundle = ladder.boosterBundlesDuration.FirstOrDefault(
      [&](const BoosterBundle& each) { return each.id == id; });
  const TimeSpan lasts = ParseDuration(bundle.duration.empty() ? "1d" : bundle.duration);
  const std::string doubled(BoosterItem(ladder, false));
  const std::string item(BoosterItem(ladder, id == ladder.boosterShortCodeX3));
  const DateTime until = grant.player.LastExpiration(item) + lasts;
  HoldBoosterUntil(grant, item, until);
  if (item != doubled && grant.player.LastExpiration(doubled) < until) {
    HoldBoosterUntil(grant, doubled, until);
  }
}

int64_t BasePoints(const MatchPoints& points, MatchOutcome outcome) {
  switch (outcome) {
    case MatchOutcome::Won:
      return points.won;
    case MatchOutcome::Draw:
      return points.drawn;
    default:
      return points.lost;
  }
}

void CountMatch(Call& call, const MatchReport& match, Json& answer) {
  ClubStore store(call);
  const auto club = store.Find(store.ClubOf(call.UserId()));
  if (!club || !Counts(call, match)) return;
  const auto round = calendar::PlayedNow(call, kEventType);
  if (!round) return;
  const int division = LevelOf(call, *club);
  // The championship is played only while its event runs.
  if (call.Config<DivisionLadder>().IsChampionship(division) && !ChampionshipRunning(call)) return;
  const Player player(call);
  const int64_t points = RoundToInt64(static_cast<double>(BasePoints(
                                          call.Config<DivisionRounds>().points, match.outcome)) *
                                      BoosterOf(call, player)) *
                         match.stakes.tableMultiplier;
  if (points <= 0) return;
  const Group group = Join(call, club->id, *round, division);
  AddPoints(call, group, club->id, call.UserId(), points);
  answer.Set("divisionPoints", points);
  PushQuickNotifications(call);
}

// Quick notifications.

/// "DivisionRoundOver": the member's club's closed round that the member has not yet acknowledged,
/// due since the round closed. A member away for more than one round is told of them in the order
/// they were played, so that an earlier round's chest and move are not told after a later round's;
/// the rounds of a club the member has left, which the game does not tell, hold back none.
Json RoundOver(Call& call, const std::string& userId) {
  const auto row = call.Db().QueryRow(
      "SELECT r.entry, r.closed_at FROM division_results r "
      "JOIN division_teams t ON t.group_id = r.group_id AND t.club_id = ? "
      "WHERE r.user_id = ? AND r.cleared = 0 ORDER BY r.closed_at, r.group_id LIMIT 1",
      ClubStore(call).ClubOf(userId), userId);
  if (!row) return QuickNotificationSince(kRoundOver, {});
  return QuickNotificationSince(kRoundOver, DateTime::FromTicks((*row)[1].Int(), DateTimeKind::Utc),
                                1, (*row)[0].Text());
}

/// "TeamDivisions": the club's place in the round played now, as `TeamDivision_HintData`.
Json Hint(Call& call, const std::string& userId) {
  const std::string clubId = ClubStore(call).ClubOf(userId);
  const auto round = calendar::ActiveNow(call, kEventType);
  const auto group =
      clubId.empty() || !round ? Optional<Group>() : GroupOfClub(call, clubId, round->id);
  if (!group) return QuickNotificationSince(kHint, {});
  const List<Standing> standings = StandingsOf(call, *group, call.Now());
  const Standing row = standings.First(
      [&](const Standing& standing) { return standing.bot < 0 && standing.entrantId == clubId; });
  const bool championship = call.Config<DivisionLadder>().IsChampionship(group->level);
  const int status =
      championship
          ? 0
          : MovesOf(call, group->level, group->active.end).StatusOf(row, standings.Count());
  const bool inPrison = row.startingPenalty >= 1 && row.score < row.startingPenalty;
  return QuickNotificationSince(
      kHint, group->active.start, 1,
      Json::Object({{"rank", row.rank}, {"promotionStatus", status}, {"isInPrison", inPrison}})
          .ToString());
}

// Closing.

/// The club's record after its round: its trophies, rounds played, the championship's medal and
/// its new division.
void RecordRound(Call& call, const Group& group, const Standing& row, int newLevel) {
  ClubStore store(call);
  auto club = store.Find(row.entrantId);
  if (!club) return;
  const Division& rules = call.Config<DivisionLadder>().OfLevel(group.level);
  Json custom = Json::Object();
  if (!club->customData.empty()) {
    try {
      custom = Json::Parse(club->customData);
    } catch (const Error&) {
    }
  }
  if (!custom.IsObject()) custom = Json::Object();
  if (row.rank <= rules.round.rankForScudetto) {
    custom.Set("scudetti", custom["scudetti"].IntOr(0) + 1);
  }
  const std::string played = Format("{0}_played", rules.Id());
  custom.Set(played, custom[played].IntOr(0) + 1);
  if (call.Config<DivisionLadder>().IsChampionship(group.level) &&
      row.rank <= rules.round.rankForChampionshipVanity) {
    const auto lasts = calendar::ParseOffset(rules.round.championshipVanityDuration);
    custom.Set("championshipVanityExpiration",
               (group.active.end + lasts.ValueOr(TimeSpan::FromDays(7))).ToString("O"));
  }
  club->customData = custom.ToString();
  club->level = newLevel;
  store.Save(*club);
  store.RefreshMembersData(*club);
  store.NotifyMembersOfChange(*club);
}

/// The championship's last places start their next round in prison.
void Imprison(Call& call, const Group& group, const Standing& row) {
  const Division& rules = call.Config<DivisionLadder>().OfLevel(group.level);
  for (const auto& penalty : rules.round.penaltiesForNextRound) {
    if (penalty.rank != row.rank || penalty.penalty <= 0) continue;
    call.Db().Execute(
        "INSERT INTO division_penalties(club_id, penalty) VALUES(?, ?) "
        "ON CONFLICT(club_id) DO UPDATE SET penalty = excluded.penalty",
        row.entrantId, penalty.penalty);
  }
}

void CloseGroup(Call& call, const Group& group) {
  const auto& ladder = call.Config<DivisionLadder>();
  const bool championship = ladder.IsChampionship(group.level);
  const Moves moves = MovesOf(call, group.level, group.active.end);
  const List<Standing> standings = StandingsOf(call, group, group.active.end);
  const Json entries = EntriesOf(call, group, standings, standings.Count());
  ClubStore store(call);
  for (int i = 0; i < standings.Count(); ++i) {
    const Standing& row = standings[i];
    if (row.bot >= 0) continue;
    const int status = moves.StatusOf(row, standings.Count());
    // The championship lasts one round: every club goes back below it.
    const int newLevel = championship ? moves.prevDivision
                         : status > 0 ? moves.nextDivision
                         : status < 0 ? moves.prevDivision
                                      : group.level;
    // Only a place with a chest rewards its scorers: the others have nothing to redeem.
    const Json chestPrizes = PrizesOf(call, group.level, row.rank);
    const bool wonDivisionA = row.rank == 1 && ladder.IsDivisionA(group.level);
    List<std::string> rewardedIds;
    Json rewarded = Json::Array();
    for (const auto& [userId, points] : MemberPoints(call, group.id, row.entrantId)) {
      if (points <= 0) continue;
      // Each scorer counts the win on the profile: the club's trophy is its own.
      if (wonDivisionA) {
        Player scorer(call, userId);
        scorer.SetData("divisionAWon", ToText(scorer.DataInt("divisionAWon") + 1));
      }
      if (chestPrizes.Count() == 0) continue;
      rewarded.Add(userId);
      rewardedIds.Add(userId);
    }
    List<std::string> recipients = rewardedIds;
    const Json entry = Json::Object({{"round", group.id},
                                     {"active", calendar::WindowJson(group.active)},
                                     {"division", ladder.OfLevel(group.level).Id()},
                                     {"nextDivision", ladder.OfLevel(moves.nextDivision).Id()},
                                     {"prevDivision", ladder.OfLevel(moves.prevDivision).Id()},
                                     {"leaderboardEntry", entries[i]},
                                     {"rewardedPlayers", rewarded}});
    call.Db().Execute("UPDATE division_teams SET result = ? WHERE club_id = ? AND round_id = ?",
                      entry.ToString(), row.entrantId, group.roundId);
    RecordRound(call, group, row, newLevel);
    if (championship) Imprison(call, group, row);

    for (const StoredMember& member : store.Members(row.entrantId)) {
      if (!recipients.Contains(member.userId)) recipients.Add(member.userId);
    }
    const std::string chest = chestPrizes.ToString();
    const std::string rounds = call.Config<DivisionRounds>().asyncJoinConfig;
    for (const std::string& userId : recipients) {
      call.Db().Execute(
          "INSERT OR IGNORE INTO division_results(user_id, group_id, entry, prizes, closed_at) "
          "VALUES(?, ?, ?, ?, ?)",
          userId, group.id, entry.ToString(), rewardedIds.Contains(userId) ? chest : "[]",
          group.active.end.Ticks());
      PushQuickNotifications(call, userId);
      Notify(call, userId,
             {.code = kAsyncJoinEventCode,
              .content = Json::Object({{"eventType", kEventType}, {"asyncJoinConfig", rounds}})});
    }
  }
}

/// Each group of the round, once the round has ended: the lower divisions first.
void CloseRound(Call& call, const calendar::Instance& round) {
  for (const Group& group : Groups(call).OfRound(round.id)) CloseGroup(call, group);
}

/// Every division of the ladder has its rounds' rules.
void CheckRounds(Call& call) {
  for (const Division& division : call.Config<DivisionLadder>().divisions) {
    call.Config<DivisionRounds>().TierOf(division.division);
  }
}

}  // namespace

void InstallDivisions(ServerBuilder& server) {
  calendar::UseCalendar<DivisionSchedule>(server, kEventType, CloseRound);
  server.Config<DivisionLadder>("clubDivision");
  server.Config<DivisionRounds>("clubDivisionRounds");
  AddGroupSchema(server);
  server.OnStart(CheckRounds);
  server.Rpc("ClubDivision_GetRoundLeaderboard", GetRoundLeaderboard);
  server.Rpc("ClubDivision_GetChampionsLeaderboard", GetChampionsLeaderboard);
  server.Rpc("ClubDivision_GetClubPlayersLeaderboard", GetClubPlayersLeaderboard);
  server.Rpc("ClubDivision_GetHistory", GetHistory);
  server.Rpc("Developer_ForceChangeClubRank", ForceChangeClubRank);
  InstallGlobalChampions(server);
  server.Use<RewardKinds>().handlers.Add("ClubDivisionReward", Redeem);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<PurchaseHooks>().granted.push_back(GrantBooster);
  server.Use<QuickNotifications>().makers.push_back(RoundOver);
  server.Use<QuickNotifications>().makers.push_back(Hint);
}

}  // namespace tresk::server::divisions
