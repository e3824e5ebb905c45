#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {

class Archive;

/// Switches that send whole areas of the game to the log file, for a window of versions.
struct RemoteLogData {
  void Fields(Archive& field);

  std::string minVersion;  // included; empty for no bound
  std::string maxVersion;  // excluded; empty for no bound
  bool logic = false;
  bool ui = false;
  bool players = false;
  bool capture = false;
  bool turn = false;
  bool move = false;
  bool stateChange = false;
  bool bot = false;
  bool app = false;
  bool analytics_v3 = false;
  bool analytics_legacy = false;
};

struct RemoteNLogRule {
  void Fields(Archive& field);

  std::string name;
  std::string description;
  std::string minLevel;
  std::string maxLevel;
  std::string targetName;
  std::string loggerNamePattern;
  bool enabled = false;
};

struct RemoteNLogConfigData {
  void Fields(Archive& field);

  std::string minVersion;
  std::string maxVersion;
  List<RemoteNLogRule> remoteRules;
};

/// The contents of the remote log configuration object.
struct RemoteLogSettings {
  void Fields(Archive& field);

  RemoteLogData log;
  RemoteNLogConfigData nLog;
};

}  // namespace tresk
