#pragma once

#include "navigation/contexts/context_provider.h"

namespace tresk::navigation {

namespace detail {

class CachingProviderCore : public AbstractCachingPanelContextProvider {
 public:
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args = {}) override;
  void InvalidateCachedContext() override;
  /// Has the next `GetContext` start a fetch of its own instead of waiting for the one in flight.
  void DoInvalidateFetching();
  /// For a start again in place, whose bundles and services are new: nothing kept is served again,
  /// and a fetch still under way keeps nothing and is not waited for.
  void ForgetForANewStart();
  bool IsFetching() const { return fetchInFlight_ != kNoFetch; }

 private:
  static constexpr int kNoFetch = 0;

  virtual ContextPromise Fetch(const Ref<IPanelContextProviderArgs>& args) = 0;
  virtual Ref<IPanelContext> Cached() const = 0;
  virtual void Store(const Ref<IPanelContext>& context) = 0;

  int fetches_ = 0;
  int fetchInFlight_ = kNoFetch;
  int invalidations_ = 0;
};

class ArgsAwareProviderCore : public AbstractCachingPanelContextProvider {
 public:
  /// Without arguments it always fetches, and keeps nothing.
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args = {}) override;
  void InvalidateCachedContext() override;
  virtual void InvalidateCachedContext(Ref<IPanelContextProviderArgs> args);

 protected:
  using Args = Ref<IPanelContextProviderArgs>;

  Optional<Ref<IPanelContext>> FindCached(const Args& args) const;

 private:
  struct CacheEntry {
    Args args;
    Ref<IPanelContext> cachedContext;
  };

  virtual ContextPromise Fetch(const Args& args) = 0;
  /// False when either is absent or of another type.
  virtual bool AreEqual(const Args& a, const Args& b) const = 0;

  int IndexOf(const Args& args) const;
  Task<> FetchEnded();

  List<CacheEntry> cache_;
  Args fetching_;  // what the fetch in flight is for
  bool fetchIsStale_ = false;
};

}  // namespace detail

/// Fetches one context and serves it, whatever the arguments, until it is invalidated. A subclass
/// writes `DoGetContext`. Only one fetch runs at a time, and a failure is never kept.
template <class TContext, class TArgs = NoArgs>
class CachingPanelContextProvider : public detail::CachingProviderCore {
 public:
  Promise<Ref<TContext>> GetTypedContext(Ref<TArgs> args = {}) {
    return GetContext(args).template OfType<TContext>();
  }

  Ref<TContext> cachedContext;

 protected:
  virtual Promise<Ref<TContext>> DoGetContext(Ref<TArgs> args) = 0;

 private:
  ContextPromise Fetch(const Ref<IPanelContextProviderArgs>& args) final {
    return detail::Untyped(DoGetContext(args.As<TArgs>()));
  }
  Ref<IPanelContext> Cached() const final { return cachedContext; }
  void Store(const Ref<IPanelContext>& context) final { cachedContext = context.As<TContext>(); }
};

/// The same with one context for each value of the arguments, which must have `Equals`.
template <class TContext, class TArgs>
class ArgsAwareCachingPanelContextProvider : public detail::ArgsAwareProviderCore {
 public:
  Promise<Ref<TContext>> GetTypedContext(Ref<TArgs> args = {}) {
    return GetContext(args).template OfType<TContext>();
  }
  /// Empty when nothing is kept for the arguments.
  Ref<TContext> CachedContextFor(const Ref<TArgs>& args) const {
    return FindCached(args).ValueOrDefault().template As<TContext>();
  }

 protected:
  virtual Promise<Ref<TContext>> DoGetContext(Ref<TArgs> args) = 0;

 private:
  ContextPromise Fetch(const Args& args) final {
    return detail::Untyped(DoGetContext(args.As<TArgs>()));
  }
  bool AreEqual(const Args& a, const Args& b) const final {
    return a.Is<TArgs>() && b.Is<TArgs>() && a.As<TArgs>()->Equals(*b.As<TArgs>());
  }
};

}  // namespace tresk::navigation
