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

void WriteFirstRunOff(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteUnlessThere(JoinPath(configDirectory, "first_run_off.json"), FlowConfig(false, "ftue_2020"));
  // The newcomer's way into a club belongs to the first run too.
  WriteUnlessThere(
      JoinPath(configDirectory, "meet_your_team_off.json"),
      R"({"type": "meetYourTeam", "tags": ["startup"], "content": {"enabled": false}})");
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

void WriteFirstRunMode(const std::string& configDirectory, const std::string& mode) {
  CreateDirectories(configDirectory);
  WriteFile(JoinPath(configDirectory, "first_run_mode.json"), FlowConfig(true, mode));
}

}  // namespace tresk
