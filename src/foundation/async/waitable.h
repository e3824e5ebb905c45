#pragma once

#include <functional>
#include <utility>

#include "foundation/async/promise.h"

namespace tresk {

/// Holds a value, and lets its users wait for it to become a given one.
template <class T>
class Waitable {
 public:
  /// Decides whether an assignment is a change; waiting always goes by `==`.
  using EqualityComparer = Func<bool(const T&, const T&)>;

  explicit Waitable(T value, EqualityComparer equalityComparer = std::equal_to<T>())
      : value_(std::move(value)), equals_(std::move(equalityComparer)) {
    ResolutionOf(value_).Fulfill();
  }

  const T& Value() const { return value_; }

  /// The waiters of the new value run before this returns.
  void SetValue(T value) {
    if (equals_(value_, value)) return;
    resolutions_.RemoveAll([this](const Resolution& entry) { return entry.value == value_; });
    value_ = std::move(value);
    ResolutionOf(value_).Fulfill();
  }

  /// Already fulfilled for the present value.
  Promise<> WaitFor(const T& value) { return ResolutionOf(value).Promise(); }

 private:
  struct Resolution {
    T value;
    PromiseResolutionSource<> source;
  };

  PromiseResolutionSource<> ResolutionOf(const T& value) {
    const auto isFor = [&](const Resolution& entry) { return entry.value == value; };
    if (!resolutions_.Any(isFor)) resolutions_.Add({value, {}});
    return resolutions_.First(isFor).source;
  }

  List<Resolution> resolutions_;
  T value_;
  EqualityComparer equals_;
};

/// A reusable signal whose users wait for its next firing.
class WaitableTrigger {
 public:
  Promise<> Wait() const { return trigger_.Promise(); }

  /// The next cycle begins only after the waiters have run: to them, `Wait()` is still fulfilled.
  void Trigger() {
    trigger_.Fulfill();
    trigger_ = {};
  }

 private:
  PromiseResolutionSource<> trigger_;
};

}  // namespace tresk
