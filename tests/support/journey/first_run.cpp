#include "support/journey/first_run.h"

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"

namespace tresk {
namespace {

constexpr const char* kLockedFeatures[] = {
    "teams",     "leagues", "tickets",           "metagames",          "specialEvents",
    "foodTruck", "bar",     "specialEventsHome", "specialEvents_aycw", "foodTruckMarketAssistant"};

std::string FlowConfig(bool enabled, const std::string& mode) {
  const Json content = Json::Object({{"enabled", enabled},
                                     {"joinVersion", "1.0.0"},
                                     {"ftueMode", mode},
                                     {"ftueModeJoinVersions", Json::Array()}});
  return Json::Object(
             {{"type", "ftueConfig"}, {"tags", Json::Array().Add("startup")}, {"content", content}})
      .ToString();
}

void WriteUnlessThere(const std::string& path, const std::string& text) {
  if (!FileExists(path)) WriteFile(path, text);
}

}  // namespace

std::string TicketedEventsSchedule(bool enabled) {
  Json schedule = Json::Parse(ReadFile(JoinPath(
      ExecutableDirectory(), "../assets/server/config/events/special_events_schedule.json")));
  Json content = schedule["content"];
  return schedule.Set("content", content.Set("enabled", enabled)).ToString();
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
  for (const char* feature : kLockedFeatures) {
    const Json lock = Json::Object(
        {{"type", "lockedFeatures"},
         {"name", feature},
         {"tags", Json::Array().Add("startup")},
         {"content", Json::Object({{"featureId", feature}, {"version", "99.0.0"}, {"level", 1}})}});
    WriteUnlessThere(JoinPath(configDirectory, Format("unlocked_{0}.json", feature)),
                     lock.ToString());
  }
}

void WriteTicketedEventsOn(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, kTicketedEventsFile), TicketedEventsSchedule(true));
}

void WriteFirstRunMode(const std::string& configDirectory, const std::string& mode) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, "first_run_mode.json"), FlowConfig(true, mode));
}

}  // namespace tresk
