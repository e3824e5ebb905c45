#include "navigation/contexts/updating_context_provider.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"

namespace tresk::navigation {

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
    ServiceLocator::Log()->Warning(waited.Error().Message());
    co_return;
  }
  InvalidateCachedContext();
  OnContextExpired.Raise();
  co_await SetUpdateParametersFromConfig();
  if (config_.autoRefreshFillersOnTimer) co_await Refresh(args);
}

Task<> Provider::Refresh(Args args) {
  const auto context = co_await GetContext(args);
  OnContextUpdate.Raise(context);
}

void Provider::RejectPending(const std::string& reason) {
  if (const auto pending = std::exchange(pending_, {})) pending->Reject(Error(reason));
}

}  // namespace tresk::navigation
