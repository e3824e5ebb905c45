#pragma once

#include <type_traits>

#include "foundation/async/promise.h"

namespace tresk::cloud {

/// The way to a context that may not be there yet.
template <class TContext>
class ISafeContext {
 public:
  virtual ~ISafeContext() = default;

  virtual Ref<TContext> UserContext() const = 0;
  /// Yields the first context that was set since there last was none.
  virtual Promise<Ref<TContext>> Wait() const = 0;
  bool Available() const { return static_cast<bool>(UserContext()); }

  /// Runs `action(context)`, if there is one.
  template <class F>
  void Execute(F action) const {
    if (const auto context = UserContext()) action(*context);
  }
  template <class F, class TResult = std::invoke_result_t<F&, TContext&>>
  TResult Execute(F function, std::type_identity_t<TResult> defaultValue) const {
    const auto context = UserContext();
    return context ? function(*context) : defaultValue;
  }
};

/// Holds the context for an `Interface` that derives from `ISafeContext<TContext>`.
template <class TContext, class Interface = ISafeContext<TContext>>
class SafeContext : public RefCounted, public Interface {
 public:
  Ref<TContext> UserContext() const override { return userContext_; }
  Promise<Ref<TContext>> Wait() const override { return waitUser_.Promise(); }

  void SetUserContext(Ref<TContext> context) {
    if (context == userContext_) return;
    userContext_ = context;
    if (context) return waitUser_.Fulfill(context);
    waitUser_ = {};
  }

 private:
  Ref<TContext> userContext_;
  PromiseResolutionSource<Ref<TContext>> waitUser_;
};

}  // namespace tresk::cloud
