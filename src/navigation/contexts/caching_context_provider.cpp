/*
 * Keeps fetched contexts for later requests, in one form that holds a single context and another
 * that holds one for each distinct value of the arguments. A request that can be cached first
 * waits out a fetch in flight, then looks in the cache, and only then fetches. Invalidating during
 * a fetch does not stop it, but keeps its result out of the cache.
 */
#include "navigation/contexts/caching_context_provider.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/base/type_name.h"

namespace tresk::navigation::detail {
namespace {

// The null check comes first because typeid on a dereferenced null pointer throws; absent
// arguments are logged as an empty name.
void LogAbout(std::string_view format, const Ref<IPanelContextProviderArgs>& args) {
  const IPanelContextProviderArgs* given = args.Get();
  ServiceLocator::Log()->Debug(format, given ? ShortTypeName(typeid(*given)) : std::string());
}

}  // namespace

ContextPromise CachingProviderCore::GetContext(Ref<IPanelContextProviderArgs> args) {
  if (IsFetching()) {
    co_await PollUntil(this, [this] { return !IsFetching(); });
    // Starts over after the wait, since the fetch may have failed or been invalidated, or another
    // waiter may have begun a new one.
    co_return co_await GetContext(args);
  }
  if (const auto cached = Cached()) co_return cached;

  const int fetch = fetchInFlight_ = ++fetches_;
  const int invalidations = invalidations_;
  // Clears only its own number. If DoInvalidateFetching let fetch 2 start beside fetch 1, the end
  // of 1 finds 2 in flight and leaves it alone.
  const ScopeGuard ended([this, fetch] {
    if (fetchInFlight_ == fetch) fetchInFlight_ = kNoFetch;
  });
  const auto context = co_await Fetch(args);
  if (invalidations == invalidations_) Store(context);
  co_return context;
}

void CachingProviderCore::InvalidateCachedContext() {
  ++invalidations_;
  Store(nullptr);
}

void CachingProviderCore::DoInvalidateFetching() { fetchInFlight_ = kNoFetch; }

void CachingProviderCore::ForgetForANewStart() {
  ++invalidations_;
  fetchInFlight_ = kNoFetch;
  Store(nullptr);
}

ContextPromise ArgsAwareProviderCore::GetContext(Args args) {
  // Arguments that do not equal themselves are absent or of another type, so they cannot serve as
  // a key.
  if (!AreEqual(args, args)) {
    LogAbout("Querying subclass for context for {0}", args);
    co_await FetchEnded();
    co_return co_await Fetch(nullptr);
  }
  if (fetching_) {
    ServiceLocator::Log()->Debug("Still Fetching data ...");
    co_await FetchEnded();
    co_return co_await GetContext(args);
  }
  if (const auto cached = FindCached(args)) {
    LogAbout("Using cached context for {0}", args);
    co_return *cached;
  }

  LogAbout("Querying subclass for context for {0}", args);
  fetching_ = args;
  fetchIsStale_ = false;
  // Runs on failure too; otherwise the callers waiting in FetchEnded would never go on.
  const ScopeGuard ended([this] { fetching_ = nullptr; });
  const auto context = co_await Fetch(args);
  if (!fetchIsStale_) cache_.Add({args, context});
  co_return context;
}

void ArgsAwareProviderCore::InvalidateCachedContext() {
  fetchIsStale_ = true;
  cache_.Clear();
}

void ArgsAwareProviderCore::InvalidateCachedContext(Args args) {
  LogAbout("Invalidating cached context for {0}", args);
  if (AreEqual(args, fetching_)) fetchIsStale_ = true;
  if (const int index = IndexOf(args); index >= 0) cache_.RemoveAt(index);
}

// The Optional tells a kept null context from no entry at all.
Optional<Ref<IPanelContext>> ArgsAwareProviderCore::FindCached(const Args& args) const {
  const int index = IndexOf(args);
  if (index < 0) return {};
  return cache_[index].cachedContext;
}

int ArgsAwareProviderCore::IndexOf(const Args& args) const {
  return cache_.FindIndex([&](const CacheEntry& entry) { return AreEqual(entry.args, args); });
}

Task<> ArgsAwareProviderCore::FetchEnded() {
  return PollUntil(this, [this] { return !fetching_; });
}

}  // namespace tresk::navigation::detail
