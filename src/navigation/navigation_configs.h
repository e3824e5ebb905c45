#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::navigation {

/// The remote settings of one feature's updating context provider.
struct UpdatingCachingPanelConfig {
  void Fields(Archive& field);

  bool contextAutoExpirationEnabled = false;
  int contextValidity = 60;  // seconds
  bool autoRefreshFillersOnTimer = false;
};

/// Replaces the priority and the rerun flag of one class of authority.
struct ParametersOverride {
  void Fields(Archive& field);

  std::string className;
  float priority = 0;
  bool activeOnRerun = false;
};

struct AuthoritiesConfig {
  void Fields(Archive& field);

  bool asyncRerunEnabled = false;
  List<ParametersOverride> parametersOverrides;
};

}  // namespace tresk::navigation
