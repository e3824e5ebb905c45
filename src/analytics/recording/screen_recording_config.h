/*
 * Describes the "screenRecording" configuration: an overall switch, the stretch after the app's
 * opening, and the targets with their budgets. Each Fields method ties the members to their keys,
 * and the default values leave recording off.
 */
#pragma once

#include "data/config/config_object.h"

namespace tresk::analytics {

enum class TargetType { scene, panel };
// These names are also the texts that the configuration uses, since Is compares against them.
// Renaming an enumerator changes which configurations match.
TRESK_ENUM_NAMES(TargetType, scene, panel);

/// Durations are in seconds, and budgets hold for one run of the app.
struct RecordingAfterOpenAppConfig {
  void Fields(Archive& field) {
    field("enabled", enabled);
    field("duration", duration);
  }

  bool enabled = false;
  // The opening stretch is skipped unless this is above 0.
  int duration = 0;
};

struct RecordingTargetConfig {
  void Fields(Archive& field) {
    field("targetName", targetName);
    field("maxRegistrations", maxRegistrations);
    field("maxDuration", maxDuration);
  }

  /// A scene's name or a panel's id.
  std::string targetName;
  // A target left at 0 is never recorded, because its count of 0 already reaches the limit.
  int maxRegistrations = 0;
  int maxDuration = 0;
};

struct RecordingTargetsConfig {
  void Fields(Archive& field) {
    field("enabled", enabled);
    field("targetType_scene_or_panel", targetType_scene_or_panel);
    field("maxRegistrations", maxRegistrations);
    field("maxDuration", maxDuration);
    field("targets", targets);
  }
  // Any other text matches neither type, and then there is no current target.
  bool Is(TargetType type) const { return targetType_scene_or_panel == EnumName(type); }
  // Gives a copy of the entry, or nothing if the name is not listed.
  Optional<RecordingTargetConfig> Find(const std::string& name) const {
    return targets.Find([&](const auto& target) { return target.targetName == name; });
  }

  bool enabled = false;
  std::string targetType_scene_or_panel;
  /// These two are over all targets.
  int maxRegistrations = 0;
  int maxDuration = 0;
  List<RecordingTargetConfig> targets;
};

struct ScreenRecordingConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"screenRecording"};
  void Fields(Archive& field) override {
    field("enabled", enabled);
    field("recordingAfterOpenApp", recordingAfterOpenApp);
    field("recordingTargets", recordingTargets);
  }

  bool enabled = false;
  RecordingAfterOpenAppConfig recordingAfterOpenApp;
  RecordingTargetsConfig recordingTargets;
};

}  // namespace tresk::analytics
