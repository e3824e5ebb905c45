#include "support/journey/first_run.h"

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"

namespace tresk {
namespace {

constexpr const char* kLockedFeatures[] = {"teams",         "leagues",   "tickets", "metagames",
                                           "specialEvents", "foodTruck", "bar"};

void WriteUnlessThere(const std::string& path, const std::string& text) {
  if (!FileExists(path)) WriteFile(path, text);
}

}  // namespace

void WriteFirstRunOff(const std::string& configDirectory) {
  CreateDirectories(configDirectory);
  WriteUnlessThere(JoinPath(configDirectory, "first_run_off.json"),
                   R"({"type": "ftueConfig", "tags": ["startup"], "content": {"enabled": false,
      "joinVersion": "1.0.0", "ftueMode": "ftue_2020", "ftueModeJoinVersions": []}})");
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

}  // namespace tresk
