#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/action.h"

namespace tresk {

namespace detail {

struct Subscriber;

}  // namespace detail

/// One subscription to an event. Keep it only to end the subscription before its owner goes;
/// letting go of it changes nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(Handle<detail::Subscriber> subscriber)
      : subscriber_(std::move(subscriber)) {}

  void Cancel() const;
  bool IsActive() const;

 private:
  Handle<detail::Subscriber> subscriber_;
};

namespace detail {

/// What every `Event` does, whatever its arguments.
class EventBase {
 public:
  EventBase() = default;
  // Subscribers belong to the object, not to its value: a copy has none, and assigning keeps them.
  EventBase(const EventBase&) {}
  EventBase(EventBase&&) noexcept = default;
  EventBase& operator=(const EventBase&) { return *this; }

  /// Ends the latest subscription of this method, if there is one.
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  void Unsubscribe(const Owner& owner, Method method) {
    RemoveLatest(owner, IdOf(method));
  }
  /// Ends every subscription of the owner.
  void Unsubscribe(const Owner& owner);
  void Clear();

  int SubscriberCount() const;
  bool HasSubscribers() const { return SubscriberCount() > 0; }

 protected:
  enum class OnError { Throw, Log };
  using Deliver = void (*)(Callable& callable, void* context);

  Subscription Add(Ref<Callable> callable);
  void RemoveLatest(const Owner& owner, const MethodId& method);
  void DeliverToAll(OnError onError, Deliver deliver, void* context) const;

 private:
  using Subscribers = std::vector<Ref<Subscriber>>;

  void DropEnded() const;

  // Shared with the raises in progress, and replaced rather than changed while there are any.
  mutable std::shared_ptr<Subscribers> subscribers_;
};

}  // namespace detail

/// Calls its subscribers in the order in which they subscribed. A subscription ends by itself when
/// its owner is destroyed. During a raise anything may change, even the event's own existence: a
/// new subscriber waits for the next raise, and one that has left is not called any more.
template <class... Args>
class Event : public detail::EventBase {
 public:
  /// `Subscribe(this, &Panel::OnUserChanged)` or `Subscribe(this, [this] {...})`. The handler takes
  /// the event's arguments, or none.
  template <class O, class F>
  Subscription Subscribe(O&& owner, F handler) {
    return Subscribe(Action<Args...>(owner, std::move(handler)));
  }
  Subscription Subscribe(const Action<Args...>& handler) { return Add(handler.callable_); }

  /// An error in a handler ends the raise and goes to the caller.
  void Raise(Args... args) const { RaiseWith(OnError::Throw, args...); }
  /// An error in a handler is logged, and the other handlers still run.
  void RaiseGuarded(Args... args) const { RaiseWith(OnError::Log, args...); }

 private:
  void RaiseWith(OnError onError, Args&... args) const {
    auto call = [&](detail::Callable& callable) {
      static_cast<detail::CallableAs<void, Args...>&>(callable).Call(args...);
    };
    const Deliver deliver = [](detail::Callable& callable, void* context) {
      (*static_cast<decltype(call)*>(context))(callable);
    };
    DeliverToAll(onError, deliver, &call);
  }
};

/// An event that remembers its last raise, and repeats it at once to whoever subscribes later.
template <class... Args>
class ReplayEvent : private Event<Args...> {
  using Base = Event<Args...>;

 public:
  using Base::Clear;
  using Base::HasSubscribers;
  using Base::SubscriberCount;
  using Base::Unsubscribe;

  template <class O, class F>
  Subscription Subscribe(O&& owner, F handler) {
    return Subscribe(Action<Args...>(owner, std::move(handler)));
  }
  Subscription Subscribe(const Action<Args...>& handler) {
    Subscription subscription = Base::Subscribe(handler);
    if (auto last = last_; last && handler) std::apply(handler, *last);
    return subscription;
  }

  void Raise(Args... args) {
    last_.emplace(args...);
    Base::Raise(args...);
  }
  void RaiseGuarded(Args... args) {
    last_.emplace(args...);
    Base::RaiseGuarded(args...);
  }

  bool WasRaised() const { return last_.has_value(); }
  /// Forgets the last raise; the subscribers stay.
  void Reset() { last_.reset(); }

 private:
  std::optional<std::tuple<std::decay_t<Args>...>> last_;
};

}  // namespace tresk
