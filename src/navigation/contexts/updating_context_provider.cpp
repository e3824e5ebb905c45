#include "navigation/contexts/updating_context_provider.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/net/api_errors.h"

namespace tresk::navigation {
namespace {

/// What the provider rejects its shared fetch with when an invalidation or an update overtakes it.
class ContextOvertakenError : public CancelledError {
 public:
  using CancelledError::CancelledError;
};

// The server may rightly refuse the player a context that it gave before: a club left, an event
// ended, a round gone.
bool RightlyRefused(const ErrorPtr& error) {
  for (const ErrorPtr* cause = &error; *cause; cause = &(*cause)->Inner()) {
    if (cause->Is<ContextRefusedError>()) return true;
    if (const auto* refusal = cause->As<net::ApiResponseException>()) {
      const int status = refusal->StatusCode();
      return status == 403 || status == 404 || status == 409;
    }
  }
  return false;
}

// A refresh that nobody awaits: a refusal that the server may rightly answer is warned of, an
// overtaken fetch is followed by the one that overtook it, and anything else is a fault.
void LogRefreshFailure(const ErrorPtr& error) {
  const auto log = ServiceLocator::Log();
  if (!log) return;
  if (error.Is<ContextOvertakenError>()) {
    log->Debug("[UpdatingCachingPanelContextProvider] A refresh was overtaken: {0}",
               error.Message());
  } else if (RightlyRefused(error)) {
    log->Warning("[UpdatingCachingPanelContextProvider] The context was refused: {0}",
                 error.Message());
  } else {
    log->LogException(error);
  }
}

}  // namespace

using Provider = UpdatingCachingPanelContextProvider<>;

ContextPromise Provider::GetContext(Args args) {
  if (const auto cached = Cached(); !dirty_ && Handle(cached)) {
    return ContextPromise::Fulfilled(cached);
  }
  return pending_ ? pending_->Promise() : InternalDoGetContext(std::move(args));
}

void Provider::InvalidateCachedContext() {
  dirty_ = true;
  ++version_;
  RejectPending("Context Invalidated");
  expiry_.Cancel();
}

void Provider::SetContextDirty(Args args) {
  InvalidateCachedContext();
  OnContextDirty.RaiseGuarded();
  Refresh(std::move(args)).Forget();
}

void Provider::UpdateContext() {
  RejectPending("Context Updated");
  OnContextUpdate.Raise(Cached());
}

ContextPromise Provider::InternalDoGetContext(Args args) {
  Store(nullptr);
  const int version = ++version_;
  const auto source = pending_.Emplace();
  const auto stopSharing = [this, version] {
    if (version == version_) pending_.Reset();
  };
  const ScopeGuard ended(stopSharing);

  co_await SetUpdateParametersFromConfig();
  const auto fetched = co_await Settled(Promise<>::Do([&] { return Fetch(args); }));
  stopSharing();
  if (!fetched) {
    source.Reject(fetched.Error());
    fetched.Error().Throw();
  }
  if (version == version_) {
    if (config_.contextAutoExpirationEnabled) SetContextDirtyAsync(args).Forget();
    Store(fetched.Value());
    dirty_ = false;
  }
  source.Fulfill(fetched.Value());
  co_return fetched.Value();
}

Task<> Provider::SetUpdateParametersFromConfig() {
  const std::string feature = FeatureName();
  const auto remote = Supplied<INavigationConfig>();
  if (feature.empty() || !remote) co_return;
  const auto config =
      co_await Settled(Promise<>::Do([&] { return remote->UpdatingCachingConfig(feature); }));
  if (config) config_ = config.Value();
}

Task<> Provider::SetContextDirtyAsync(Args args) {
  std::exchange(expiry_, {}).Cancel();
  const auto waited = co_await Settled(DelayRealTime(config_.contextValidity, expiry_.Token()));
  if (!waited) {
    // Called off by the provider itself, told stale or fetching again: warned of, as every line
    // of the log, under the name of its area.
    if (const auto log = ServiceLocator::Log()) {
      log->Warning("[UpdatingCachingPanelContextProvider] {0}", waited.Error().Message());
    }
    co_return;
  }
  InvalidateCachedContext();
  OnContextExpired.Raise();
  co_await SetUpdateParametersFromConfig();
  if (config_.autoRefreshFillersOnTimer) co_await Refresh(args);
}

Task<> Provider::Refresh(Args args) {
  const auto context = co_await Settled(GetContext(args));
  if (!context) {
    LogRefreshFailure(context.Error());
    co_return;
  }
  OnContextUpdate.Raise(context.Value());
}

void Provider::RejectPending(const std::string& reason) {
  if (const auto pending = std::exchange(pending_, {})) {
    pending->Reject(ContextOvertakenError(reason));
  }
}

}  // namespace tresk::navigation
