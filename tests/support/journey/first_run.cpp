/*
 * Builds JSON configuration entries and writes them into a server's configuration folder, so that
 * a journey can choose what its players meet. `WriteFirstRunOff` fills in defaults and leaves a
 * file that is already there, while the other writers replace theirs. Both kinds use the same file
 * names for the locks, the ticketed events and the adventure, so a journey's own choice holds
 * whether it is written before the defaults or after them. The two schedules and the new player's
 * file start from shipped assets, found relative to the running program.
 */
#include "support/journey/first_run.h"

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"

namespace tresk {
namespace {

// Each name gives both a lock's `featureId` and its file, such as unlocked_teams.json for "teams".
// `WriteFirstRunOff` writes no lock for a feature that is not listed here.
constexpr const char* kLockedFeatures[] = {"teams",
                                           "leagues",
                                           "tickets",
                                           "metagames",
                                           "specialEvents",
                                           "foodTruck",
                                           "bar",
                                           "specialEventsHome",
                                           "specialEvents_aycw",
                                           "foodTruckMarketAssistant",
                                           "specialEvents_pickaxe",
                                           "specialEvents_zarovazar"};

/// A lock of the catalogue, opening `feature` at `level` for players who joined from `version` on.
std::string Lock(const std::string& feature, const std::string& version, int level) {
  return Json::Object(
             {{"type", "lockedFeatures"},
              {"name", feature},
              {"tags", Json::Array().Add("startup")},
              {"content",
               Json::Object({{"featureId", feature}, {"version", version}, {"level", level}})}})
      .ToString();
}

std::string FlowConfig(bool enabled, const std::string& mode) {
  const Json content = Json::Object({{"enabled", enabled},
                                     {"joinVersion", "1.0.0"},
                                     {"ftueMode", mode},
                                     {"ftueModeJoinVersions", Json::Array()}});
  return Json::Object(
             {{"type", "ftueConfig"}, {"tags", Json::Array().Add("startup")}, {"content", content}})
      .ToString();
}

// Looks only at whether the file exists: its text is kept even if it says the opposite of `text`.
void WriteUnlessThere(const std::string& path, const std::string& text) {
  if (!FileExists(path)) WriteFile(path, text);
}

std::string ScheduleSwitched(const std::string& file, bool enabled) {
  Json schedule =
      Json::Parse(ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/" + file)));
  // Only `enabled` changes, and the rest of the shipped schedule goes through as it is. The
  // changed content is then set back under its key, so that the text returned carries the switch.
  Json content = schedule["content"];
  return schedule.Set("content", content.Set("enabled", enabled)).ToString();
}

}  // namespace

std::string TicketedEventsSchedule(bool enabled) {
  return ScheduleSwitched("events/special_events_schedule.json", enabled);
}

std::string AdventureSchedule(bool enabled) {
  return ScheduleSwitched("progression/adventure_schedule.json", enabled);
}

void WriteFirstRunOff(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteUnlessThere(JoinPath(configDirectory, "first_run_off.json"), FlowConfig(false, "ftue_2020"));
  // The newcomer's way into a club belongs to the first run too.
  WriteUnlessThere(
      JoinPath(configDirectory, "meet_your_team_off.json"),
      R"({"type": "meetYourTeam", "tags": ["startup"], "content": {"enabled": false}})");
  // The week's ticketed event would open its popups at home and take the chooser's centre.
  WriteUnlessThere(JoinPath(configDirectory, kTicketedEventsFile), TicketedEventsSchedule(false));
  WriteUnlessThere(JoinPath(configDirectory, kAdventureFile), AdventureSchedule(false));
  // A lock binds those who joined from its version on, so 99.0.0 passes over a player who joined
  // at 1.5.0, say, whatever the level.
  for (const char* feature : kLockedFeatures) {
    WriteUnlessThere(JoinPath(configDirectory, Format("unlocked_{0}.json", feature)),
                     Lock(feature, "99.0.0", 1));
  }
}

void WriteUnlockAt(const std::string& configDirectory, const std::string& lockId, int level) {
  CreateDirectories(configDirectory);
  // The file name must stay the one that `WriteFirstRunOff` uses, or two locks for one feature
  // would stand side by side. With version 1.0.0 the lock does bind players who joined from then
  // on.
  WriteFile(JoinPath(configDirectory, Format("unlocked_{0}.json", lockId)),
            Lock(lockId, "1.0.0", level));
}

void WriteTicketedEventsOn(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, kTicketedEventsFile), TicketedEventsSchedule(true));
}

void WriteAdventureOn(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, kAdventureFile), AdventureSchedule(true));
}

std::string NewPlayerWith(std::string_view currencies) {
  Json player = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json")));
  Json content = player["content"];
  Json owned = content["currencies"];
  // The doubled braces stand for literal ones: `"tokens": 130` becomes `{"tokens": 130}`.
  const Json given = Json::Parse(Format("{{{0}}}", currencies));
  // A currency named by the caller replaces the file's amount; those not named keep theirs.
  for (const auto& [id, amount] : given.Members()) owned.Set(id, amount);
  content.Set("currencies", owned);
  return player.Set("content", content).ToString();
}

// A second call for the same folder replaces the list, so all the ids must come in one call.
void WriteDevelopers(const std::string& configDirectory, const List<std::string>& ids) {
  Json userIds = Json::Array();
  for (const std::string& id : ids) userIds.Add(id);
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, "developers.json"),
            Json::Object({{"type", "developers"},
                          {"serverOnly", true},
                          {"content", Json::Object({{"userIds", userIds}})}})
                .ToString());
}

void WriteFirstRunMode(const std::string& configDirectory, const std::string& mode) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, "first_run_mode.json"), FlowConfig(true, mode));
}

}  // namespace tresk
