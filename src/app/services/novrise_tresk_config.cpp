/*
 * Loads the shipped configuration, lays newer saved sections over it, and stores the result for
 * the next start.
 */
#include "app/services/novrise_tresk_config.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/preferences.h"

namespace tresk::app {
namespace {

constexpr char kSavedKey[] = "treskLocalConfigs";
constexpr char kVersionKey[] = "treskLastAppVersion";

// On equal versions the shipped section stays: saved 3 replaces shipped 2, but not shipped 3.
void KeepNewer(LocalConfigSections::Section& shipped, const LocalConfigSections::Section& saved) {
  if (saved.version > shipped.version) shipped = saved;
}

}  // namespace

// These names are the keys in both the shipped file and the saved text, so changing one orphans
// the data stored under it.
void LocalConfigSections::Fields(Archive& field) {
  field("milestones", milestones);
  field("firstIap", firstIap);
  field("superMission", superMission);
  field("zarovAzar", zarovAzar);
  field("safe", safe);
  field("dailyBonus", dailyBonus);
}

void Novrise_TreskConfig::Load() {
  if (const auto path = AssetFiles::Find("app/local_config", ".json")) {
    FromJsonInto(ReadFile(*path), static_cast<LocalConfigSections&>(*this));
  }
  // Must be read before the current version is written below, or it would be true after every
  // update.
  const bool sameVersion = Preferences::GetString(kVersionKey) == Application::Version();
  if (sameVersion && Preferences::HasKey(kSavedKey)) {
    try {
      // Parsed into a separate object, so unreadable text leaves the shipped sections untouched.
      // The save at the end then replaces that text.
      const auto saved = FromJson<LocalConfigSections>(Preferences::GetString(kSavedKey));
      KeepNewer(milestones, saved.milestones);
      KeepNewer(firstIap, saved.firstIap);
      KeepNewer(superMission, saved.superMission);
      KeepNewer(zarovAzar, saved.zarovAzar);
      KeepNewer(dailyBonus, saved.dailyBonus);
    } catch (const FormatError& error) {
      LogWarning("The saved local configuration cannot be read: {0}", error.what());
    }
  }
  Preferences::SetString(kVersionKey, Application::Version());
  Save();
}

void Novrise_TreskConfig::Save() {
  Preferences::SetString(kSavedKey, ToJson(static_cast<const LocalConfigSections&>(*this)));
}

// Without the version key, the next `Load` passes over the saved sections and then overwrites
// them. The sections in memory do not change.
void Novrise_TreskConfig::ForceReset() { Preferences::DeleteKey(kVersionKey); }

}  // namespace tresk::app
