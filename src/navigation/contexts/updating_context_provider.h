#pragma once

#include <string>

#include "navigation/contexts/context_provider.h"
#include "navigation/navigation_configs.h"
#include "platform/base/cancellation.h"
#include "platform/base/task.h"

namespace tresk::navigation {

template <class TContext = void, class TArgs = NoArgs>
class UpdatingCachingPanelContextProvider;

/// The server rightly has no context for the player now, as the chat of a club that the player has
/// left: a refresh that meets it, on the timer or when told that its context is stale, warns of it
/// and is no fault of the game's. So is a call that the server refuses as forbidden, not found or
/// in conflict with what it holds.
class ContextRefusedError : public InvalidOperationError {
 public:
  using InvalidOperationError::InvalidOperationError;
};

/// Keeps one context that can go stale, expire on the timer that the feature's remote settings ask
/// for, and be pushed to the views. Callers that come during a fetch share it.
template <>
class UpdatingCachingPanelContextProvider<> : public AbstractCachingPanelContextProvider,
                                              public IContextUpdateAndDirtySource {
 public:
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args = {}) override;
  /// The context stays readable until the next fetch starts.
  void InvalidateCachedContext() override;
  void SetContextDirty(Ref<IPanelContextProviderArgs> args = {}) override;
  MotraEventPanelContext& OnContextUpdated() override { return OnContextUpdate; }

  /// Announces the cached context again, after a change to it.
  void UpdateContext();
  /// Whether the next `GetContext` fetches: the context held has expired or was invalidated.
  bool IsStale() const { return dirty_; }
  /// Whether a fetch is under way, which a `GetContext` shares.
  bool IsFetching() const { return pending_.HasValue(); }

  MotraEventPanelContext OnContextUpdate;
  Event<> OnContextExpired;

 protected:
  /// Names the feature's `UpdatingCachingPanelConfig`; empty when it has none.
  virtual std::string FeatureName() const = 0;

 private:
  using Args = Ref<IPanelContextProviderArgs>;

  virtual ContextPromise Fetch(const Args& args) = 0;
  virtual Ref<IPanelContext> Cached() const = 0;
  virtual void Store(const Ref<IPanelContext>& context) = 0;

  ContextPromise InternalDoGetContext(Args args);
  Task<> SetUpdateParametersFromConfig();
  Task<> SetContextDirtyAsync(Args args);
  Task<> Refresh(Args args);
  void RejectPending(const std::string& reason);

  UpdatingCachingPanelConfig config_;
  Optional<PromiseResolutionSource<Ref<IPanelContext>>> pending_;
  CancellationTokenSource expiry_;
  bool dirty_ = true;
  // Grows with each fetch and invalidation: only a fetch that nothing has overtaken is kept.
  int version_ = 0;
};

/// A subclass writes `FeatureName` and `DoGetContext`.
template <class TContext, class TArgs>
class UpdatingCachingPanelContextProvider : public UpdatingCachingPanelContextProvider<> {
 public:
  using UpdatingCachingPanelContextProvider<>::UpdateContext;

  Promise<Ref<TContext>> GetTypedContext(Ref<TArgs> args = {}) {
    return GetContext(args).template OfType<TContext>();
  }
  /// Stores and announces a new context.
  void UpdateContext(Ref<TContext> context) {
    CachedContext = std::move(context);
    UpdateContext();
  }

  /// Empty while a fetch runs.
  Ref<TContext> CachedContext;

 protected:
  virtual Promise<Ref<TContext>> DoGetContext(Ref<TArgs> args) = 0;

 private:
  ContextPromise Fetch(const Ref<IPanelContextProviderArgs>& args) final {
    return detail::Untyped(DoGetContext(args.As<TArgs>()));
  }
  Ref<IPanelContext> Cached() const final { return CachedContext; }
  void Store(const Ref<IPanelContext>& context) final { CachedContext = context.As<TContext>(); }
};

}  // namespace tresk::navigation
