#pragma once

#include <type_traits>
#include <utility>

#include "platform/base/action.h"
#include "platform/base/errors.h"
#include "platform/base/ref.h"

// The untyped core under every `Task` and `Promise`: one result, read through a `Completion` and
// written through a `Completer`. It belongs to the main thread.
namespace tresk::detail {

struct CompletionState;

template <class T>
struct Box final : RefCounted {
  explicit Box(T value) : value(std::move(value)) {}
  T value;
};

/// A value of any type, shared by all the results that pass it on.
using Boxed = Ref<RefCounted>;

template <class T>
Boxed MakeBox(std::type_identity_t<T> value) {
  return Adopt<RefCounted>(new Box<T>(std::move(value)));
}

/// Decides when the blocks chained on a result run. Without one they run at once.
class BlockRunner : public RefCounted {
 public:
  virtual void Run(Action<> action) = 0;
};

/// The reading end of a result. An empty one throws `NullReferenceError`.
class Completion {
 public:
  Completion() = default;
  explicit Completion(Ref<CompletionState> state) : state_(std::move(state)) {}

  explicit operator bool() const { return static_cast<bool>(state_); }
  bool operator==(const Completion& other) const { return state_ == other.state_; }

  bool IsPending() const;
  bool IsFulfilled() const;
  bool IsRejected() const;
  const ErrorPtr& Reason() const;
  const Boxed& BoxedValue() const;
  const Ref<BlockRunner>& Runner() const;

  /// Only for a fulfilled result of that type.
  template <class T>
  T& Value() const {
    return static_cast<Box<T>&>(*BoxedValue()).value;
  }

  /// What `co_await` gives for a settled result.
  template <class T>
  T ValueOrThrow() const {
    if (IsRejected()) Reason().Throw();
    if constexpr (std::is_copy_constructible_v<T>) {
      return Value<T>();
    } else if constexpr (!std::is_void_v<T>) {
      return std::move(Value<T>());
    }
  }

 private:
  friend class Wait;

  Ref<CompletionState> state_;
};

/// The writing end of a result; the first outcome stands. Copies write the same result, and when
/// the last one goes while it is pending, whatever waits for it is destroyed unresumed.
class Completer {
 public:
  explicit Completer(Ref<BlockRunner> runner = {});
  Completer(const Completer& other);
  Completer(Completer&& other) noexcept;
  Completer& operator=(Completer other) noexcept;
  ~Completer();

  Completion Result() const { return Completion(state_); }

  /// These resume the waiters before they return, and say whether the result was still pending.
  bool Fulfill(Boxed value = {}) const;
  bool Reject(ErrorPtr reason) const;
  bool SettleLike(const Completion& settled) const;

  /// Settles like `other`, now or when it does.
  void Follow(const Completion& other) const;

 private:
  /// Moves to another result, and returns the one before.
  Ref<CompletionState> Attach(Ref<CompletionState> state);

  Ref<CompletionState> state_;
};

Completion MakeFulfilled(Boxed value, Ref<BlockRunner> runner = {});
Completion MakeRejected(ErrorPtr reason, Ref<BlockRunner> runner = {});

/// A new result that settles like `source`; empty if that is.
Completion MakeFollower(const Completion& source, Ref<BlockRunner> runner = {});

}  // namespace tresk::detail
