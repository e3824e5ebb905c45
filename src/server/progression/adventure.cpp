#include "server/progression/adventure.h"

#include "server/calendar/calendar.h"
#include "server/core/call.h"
#include "server/core/config_store.h"
#include "server/core/server_builder.h"
#include "server/progression/milestones.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "adventure";
constexpr std::string_view kLadderType = "milestoneLadder";

/// Four weeks of adventure, and a week without, over and over.
struct AdventureSchedule : calendar::Schedule {};

/// The ladder that a season climbs: the "milestoneLadder" its data names.
const ConfigObject* LadderOf(Call& call, const calendar::Instance& season) {
  return call.Configs().Find(kLadderType, season.customData);
}

/// While a season is played, its ladder, keyed by the season: each season climbs from the start.
Optional<ServedLadder> SeasonLadder(Call& call) {
  const auto season = calendar::PlayedNow(call, kEventType);
  if (!season) return {};
  const ConfigObject* ladder = LadderOf(call, *season);
  if (!ladder) return {};
  calendar::Open(call, kEventType, *season);
  return ServedLadder{.milestonesId = season->id,
                      .ladder = season->customData,
                      .active = season->active,
                      .assetUrl = ladder->content["assetUrl"].StringOr(""),
                      .played = true};
}

/// The tables of the adventure's ladders: whichever season is on or not.
bool IsAdventureTable(Call& call, std::string_view tableId) {
  const auto& schedule = calendar::ScheduleOf(call, kEventType);
  List<std::string> ladders{schedule.customData};
  ladders.AddRange(schedule.customDataCycle);
  for (const std::string& name : ladders) {
    const ConfigObject* ladder = call.Configs().Find(kLadderType, name);
    if (ladder && ladder->content["tableId"].StringOr("") == tableId) return true;
  }
  return false;
}

/// The adventure's table plays a season's missions, and nothing between two seasons.
bool Admits(Call& call, const MatchReport& match) {
  if (match.stakes.isTraining || !IsAdventureTable(call, match.stakes.tableId)) return true;
  const auto season = calendar::PlayedNow(call, kEventType);
  if (!season) return false;
  const ConfigObject* ladder = LadderOf(call, *season);
  return ladder && ladder->content["tableId"].StringOr("") == match.stakes.tableId;
}

/// A season ends with nothing to pay: a milestone's prize is taken while the season is played,
/// and what was left unredeemed goes with it. The calendar's record of the close keeps the
/// season's ladder off whatever the clock says later.
void CloseSeason(Call&, const calendar::Instance&) {}

}  // namespace

void InstallAdventure(ServerBuilder& server) {
  calendar::UseCalendar<AdventureSchedule>(server, kEventType, CloseSeason,
                                           calendar::SettleAt::kActiveEnd);
  server.Use<LadderSchedules>().makers.push_back(SeasonLadder);
  server.Use<MatchHooks>().admitting.push_back(Admits);
}

}  // namespace tresk::server
