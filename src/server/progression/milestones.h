#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/optional.h"
#include "server/calendar/calendar.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The ladder that the game's `milestones` section names now: its id, which keys the players'
/// progress, the server-only "milestoneLadder" object that defines it (its milestones, their
/// missions and prizes, its table), and the window in which the matches at its table count.
struct ServedLadder {
  std::string milestonesId;
  std::string ladder;
  calendar::Window active;
  std::string assetUrl;
  /// False for a ladder that only a screen shows, as the ticketed event's slider: the game's
  /// section then names it with no window and no table, since whatever the section's window
  /// opens (the adventure, the table chooser's centre) belongs to the adventure.
  bool played = true;
};

/// `server.Use<LadderSchedules>().makers.push_back(AdventureLadder)`: a feature whose event shows a
/// ladder names it while it is shown. The first maker that answers is served; the ticketed special
/// event's ladder, named after its round's kind, comes after them all.
struct LadderSchedules {
  std::vector<std::function<Optional<ServedLadder>(Call&)>> makers;
};

/// The ladder served now, if any.
Optional<ServedLadder> ServedLadderNow(Call& call);

/// The ladders of milestones and their missions: "Milestones_Query", "MilestoneStatus_Query",
/// "MissionStatus_Query", "Mission_Retry" and "Milestones_Complete", the rewards
/// "MilestonesReward" and "MissionConsolationPrizeReward", the matches at a ladder's table, and
/// the open-app's `milestones`, the game's section of the ladder served now.
void InstallMilestones(ServerBuilder& server);

}  // namespace tresk::server
