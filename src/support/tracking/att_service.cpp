/*
 * Guards the system request behind the requirement check and raises the events around it.
 */
#include "support/tracking/att_service.h"

namespace tresk::support {

Task<AuthorizationStatus> IATTService::TryRequestAuthorization() {
  if (IsAuthorizationRequired()) return RequestAuthorization();
  return Task<AuthorizationStatus>::FromResult(CurrentStatus());
}

Task<AuthorizationStatus> ATTService::RequestAuthorization() {
  OnPreAuthorization.Raise();
  co_await platform_->RequestAuthorization();
  OnPostAuthorization.Raise(CurrentStatus());
  co_return CurrentStatus();
}

Ref<IATTService> ATTServiceProvider::CreateInstance() {
  // This platform requires no prompt and reports Authorized, so `TryRequestAuthorization`
  // completes at once and raises neither event.
  return MakeRef<ATTService>(MakeRef<Platform>(false, "", AuthorizationStatus::Authorized));
}

}  // namespace tresk::support
