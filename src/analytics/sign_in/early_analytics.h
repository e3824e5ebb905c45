#pragma once

#include <string>

#include "analytics/client/analytics_client.h"
#include "analytics/contexts/context_records.h"
#include "platform/engine/scene/component.h"

// What is reported before the app has opened, when the manager still drops everything. Each has a
// client of its own, and heeds no configuration. Both are services of the whole run.
namespace tresk::analytics {

/// The steps of the sign-in.
class AnalyticsV3_Login final : public Component {
 public:
  /// Sends nothing until some call has brought a user id.
  void SendEvent_NavigationOpenelement(const std::string& element_id,
                                       const std::string& newUserId = {});

 private:
  void Init();
  Optional<UserCtx> getUserCtx() const;

  Ref<QuillfenAnalytics> analytics;
  std::string userId;
};

/// The prompt for the tracking authorization. An event waits for the next frame, and a second one
/// of its kind replaces it.
class AnalyticsV3_ATT final : public Component {
 public:
  void SendEvent_NavigationOpenelement(const std::string& element_id) {
    navigationElementId = element_id;
  }
  void SendEvent_GlobalTrackingconsent(bool isAllowed) { globalTrackingConsent = isAllowed; }

  void Start() override;
  void Update() override { tryToSendEvent(); }
  void OnDisable() override { tryToSendEvent(); }

 private:
  void tryToSendEvent();

  Ref<QuillfenAnalytics> analytics;
  Optional<std::string> navigationElementId;
  Optional<bool> globalTrackingConsent;
};

}  // namespace tresk::analytics
