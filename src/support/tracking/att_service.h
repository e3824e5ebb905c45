/*
 * Separates the question of tracking permission into a platform, which knows the system's answer,
 * and a service, which the rest of the app asks. The service forwards its reads to the platform
 * and adds events around a request. Callers normally use the guarded request, which returns the
 * current status when no prompt is required.
 */
#pragma once

#include <string>

#include "foundation/services/service_provider.h"
#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk::support {

// The order matters: `IsStatusAuthorized` compares by position, so a value added after Denied
// would count as authorized.
enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
TRESK_ENUM_NAMES(AuthorizationStatus, NotDetermined, Restricted, Denied, Authorized);

/// The operating system's prompt for tracking.
class IPlatform {
 public:
  virtual ~IPlatform() = default;

  virtual bool IsAuthorizationRequired() const = 0;
  virtual std::string CurrentIdentifier() const = 0;
  // Read anew after a request, because the request itself returns no status.
  virtual AuthorizationStatus CurrentStatus() const = 0;
  /// Ends when the prompt has been answered.
  virtual Task<> RequestAuthorization() = 0;
};

/// A system without a prompt: its answers never change.
class Platform final : public RefCounted, public IPlatform {
 public:
  Platform(bool isAuthorizationRequired, std::string currentIdentifier,
           AuthorizationStatus currentStatus)
      : isAuthorizationRequired_(isAuthorizationRequired),
        currentIdentifier_(std::move(currentIdentifier)),
        currentStatus_(currentStatus) {}

  bool IsAuthorizationRequired() const override { return isAuthorizationRequired_; }
  std::string CurrentIdentifier() const override { return currentIdentifier_; }
  AuthorizationStatus CurrentStatus() const override { return currentStatus_; }
  // Already completed, so awaiting it changes nothing and the status stays the one given at
  // construction.
  Task<> RequestAuthorization() override { return Task<>::Completed(); }

 private:
  bool isAuthorizationRequired_;
  std::string currentIdentifier_;
  AuthorizationStatus currentStatus_;
};

/// Whether the app may track the player for advertising. It is found in `Services`.
class IATTService {
 public:
  virtual ~IATTService() = default;

  virtual bool IsAuthorizationRequired() const = 0;
  virtual std::string CurrentIdentifier() const = 0;
  virtual AuthorizationStatus CurrentStatus() const = 0;
  virtual Task<AuthorizationStatus> RequestAuthorization() = 0;

  // Authorized is 3 and Denied is 2, so only Authorized passes; NotDetermined, at 0, counts as not
  // allowed.
  bool IsStatusAuthorized() const { return CurrentStatus() > AuthorizationStatus::Denied; }
  /// Asks only where the system requires it.
  Task<AuthorizationStatus> TryRequestAuthorization();

  // Raised just before the platform is asked, and only by an actual request, not when the guarded
  // call finds none necessary.
  Event<> OnPreAuthorization;
  // Carries the status read after the prompt ended. If the platform's request throws, it is not
  // raised.
  Event<AuthorizationStatus> OnPostAuthorization;
};

// Keeps no status of its own, so each read reflects what the platform says at that moment.
class ATTService final : public RefCounted, public IATTService {
 public:
  explicit ATTService(Ref<IPlatform> platform) : platform_(std::move(platform)) {}

  bool IsAuthorizationRequired() const override { return platform_->IsAuthorizationRequired(); }
  std::string CurrentIdentifier() const override { return platform_->CurrentIdentifier(); }
  AuthorizationStatus CurrentStatus() const override { return platform_->CurrentStatus(); }
  Task<AuthorizationStatus> RequestAuthorization() override;

 private:
  // Must be set, since each method uses it without a check.
  Ref<IPlatform> platform_;
};

class ATTServiceProvider final : public LazyScriptableService<IATTService> {
  Ref<IATTService> CreateInstance() override;
};

}  // namespace tresk::support
