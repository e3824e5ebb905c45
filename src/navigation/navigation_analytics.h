#pragma once

#include <string>

#include "foundation/logging/log_records.h"
#include "navigation/suppliers.h"
#include "platform/base/archive.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::navigation {

/// Reports each change of screen. It is idle until an `INavigationAnalytics` is bound.
class NavigationAnalyticsProvider : public SharedAsset {
 public:
  void OnEnterPanel(std::string /*from*/, std::string to) const { ReportVisit(to); }
};

/// A change of screen, for the remote log.
struct NavigationLog : LogObject {
  void Fields(Archive& field) override {
    LogObject::Fields(field);
    field("FromID", FromID);
    field("ToID", ToID);
  }

  std::string FromID;
  std::string ToID;
};

}  // namespace tresk::navigation
