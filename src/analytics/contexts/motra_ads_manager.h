#pragma once

#include <string>

#include "foundation/services/located.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::analytics {

/// Reads the device's advertising identifier and tracking permission once, at the start, for the
/// analytics' advertising context.
class MotraAdsManager : public Component {
 public:
  bool IsReady = false;
  std::string AdvertisingId = "not_set";
  bool TrackingEnabled = false;

  void Start() override;

 private:
  Task<> Request();
};

}  // namespace tresk::analytics

TRESK_LOCATED(MotraAdsManager, analytics::MotraAdsManager)
