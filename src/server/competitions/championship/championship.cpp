#include "server/competitions/championship/championship.h"

#include "server/clubs/club_store.h"
#include "server/competitions/divisions/division_rules.h"
#include "server/core/server_builder.h"
#include "server/settlement/settlement.h"

namespace tresk::server::divisions {
namespace {

/// A member of a club in the championship may play its tables at one of its multipliers while
/// it runs; nobody else, and never with an invited friend.
bool MayMultiply(Call& call, const MatchReport& match) {
  const auto& ladder = call.Config<DivisionLadder>();
  const int multiplier = match.stakes.tableMultiplier;
  if (!call.Config<DivisionRounds>().championshipMultipliers.Contains(multiplier)) return false;
  if (!ladder.IsChampionshipTable(match.stakes.tableId)) return false;
  if (!match.request["inviteUserId"].StringOr("").empty()) return false;
  ClubStore store(call);
  const auto club = store.Find(store.ClubOf(call.UserId()));
  return club && ladder.IsChampionship(LevelOf(call, *club)) && ChampionshipRunning(call);
}

/// The championship keeps no state of its own: its rounds are those of its division.
void CloseChampionship(Call&, const calendar::Instance&) {}

}  // namespace

bool ChampionshipRunning(Call& call) {
  return calendar::ActiveNow(call, kChampionshipEventType).HasValue();
}

int LevelOf(Call& call, const StoredClub& club) {
  return call.Config<DivisionLadder>().OfLevel(club.level).division;
}

void InstallChampionship(ServerBuilder& server) {
  calendar::UseCalendar<ChampionshipSchedule>(server, kChampionshipEventType, CloseChampionship);
  server.Use<MatchHooks>().multiplying.push_back(MayMultiply);
}

}  // namespace tresk::server::divisions
