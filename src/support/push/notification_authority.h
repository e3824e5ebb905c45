#pragma once

#include "navigation/authorities/authority_runner.h"

namespace tresk::support {

class NotificationController;

/// Opens the panel that a push notification names: at the first entry into home if it launched the
/// app, and otherwise when it arrives.
class NotificationAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::FirstTimeHomeEntryPoint>,
      public navigation::IEntryPointHandler<navigation::NotificationReceivedEntryPoint> {
 public:
  float Priority() const override { return 1100; }
  navigation::AuthorityDirective Execute(const navigation::FirstTimeHomeEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute(const navigation::NotificationReceivedEntryPoint& received,
                                         navigation::AuthorityRunner&) override;

  void Inject(Container& container) override;
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  Routine ClearBackgroundFlag();

  Handle<NotificationController> notificationController_;
  /// From a pause until a second after it: a notification in that time was tapped.
  bool wasBackground_ = false;
  RoutineHandle clearing_;
};

/// Offers each push notification that arrives to the authorities.
class NotificationAuthorityRunner final : public navigation::AuthorityRunner {
 public:
  void Inject(Container& container) override;
};

}  // namespace tresk::support
