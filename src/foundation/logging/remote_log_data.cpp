/*
 * Maps the remote log configuration to named fields, one Fields method for each structure. The
 * names are the format's keys, so changing a string here changes what is read, while renaming a
 * member alone does not.
 */
#include "foundation/logging/remote_log_data.h"

#include "platform/base/archive.h"

namespace tresk {

void RemoteLogData::Fields(Archive& field) {
  field("minVersion", minVersion);
  field("maxVersion", maxVersion);
  field("logic", logic);
  field("ui", ui);
  field("players", players);
  field("capture", capture);
  field("turn", turn);
  field("move", move);
  field("stateChange", stateChange);
  field("bot", bot);
  field("app", app);
  field("analytics_v3", analytics_v3);
  field("analytics_legacy", analytics_legacy);
}

void RemoteNLogRule::Fields(Archive& field) {
  field("name", name);
  field("description", description);
  // Levels stay plain text here, and nothing in this step checks that they name a real level.
  field("minLevel", minLevel);
  field("maxLevel", maxLevel);
  field("targetName", targetName);
  field("loggerNamePattern", loggerNamePattern);
  field("enabled", enabled);
}

void RemoteNLogConfigData::Fields(Archive& field) {
  field("minVersion", minVersion);
  field("maxVersion", maxVersion);
  field("remoteRules", remoteRules);
}

void RemoteLogSettings::Fields(Archive& field) {
  // Both blocks have a minVersion and a maxVersion, so each sits under its own key.
  field("log", log);
  field("nLog", nLog);
}

}  // namespace tresk
