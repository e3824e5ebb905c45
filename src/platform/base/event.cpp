/*
 * Keeps an event's subscribers in a shared vector and calls them in order. A subscription ends
 * when its Subscriber's callable is emptied, which a raise in progress notices at once; the entry
 * itself goes later, when DropEnded builds a new vector. Each raise holds its own reference to the
 * vector it walks, so Add appends in place only when nobody else holds it.
 */
#include "platform/base/event.h"

#include <algorithm>
#include <iterator>

#include "platform/base/log.h"

namespace tresk {
namespace detail {

struct Subscriber : RefCounted {
  explicit Subscriber(Ref<Callable> callable) : callable(std::move(callable)) {}

  bool IsActive() const { return callable && !callable->owner.IsDestroyed(); }
  bool BelongsTo(const Owner& owner) const { return callable && callable->owner == owner; }

  Ref<Callable> callable;  // empty once the subscription has ended
};

Subscription EventBase::Add(Ref<Callable> callable) {
  if (!callable) return {};
  // Sweeping whenever the list would grow keeps an event that is never raised from piling up.
  const bool appendsInPlace = subscribers_.use_count() == 1 &&  //
                              subscribers_->size() < subscribers_->capacity();
  // Without a list the use count is 0, so nothing above is dereferenced and DropEnded creates one.
  // A full list of 4 with 1 ended is replaced by one of 3 with room for at least 6.
  if (!appendsInPlace) DropEnded();
  const auto subscriber = MakeRef<Subscriber>(std::move(callable));
  subscribers_->push_back(subscriber);
  return Subscription(subscriber);
}

void EventBase::RemoveLatest(const Owner& owner, const MethodId& method) {
  const auto subscribers = subscribers_;
  if (!subscribers) return;
  const auto found = std::find_if(subscribers->rbegin(), subscribers->rend(), [&](const auto& one) {
    // BelongsTo is false for an ended subscription, so the method is read only from a callable
    // that exists.
    return one->BelongsTo(owner) && one->callable->method == method;
  });
  if (found != subscribers->rend()) (*found)->callable.Reset();
}

void EventBase::Unsubscribe(const Owner& owner) {
  // The local reference keeps the vector alive while callables are released, since that may run
  // destructors that change the event.
  const auto subscribers = subscribers_;
  if (!subscribers) return;
  for (const auto& subscriber : *subscribers) {
    if (subscriber->BelongsTo(owner)) subscriber->callable.Reset();
  }
}

void EventBase::Clear() {
  const auto subscribers = subscribers_;
  if (!subscribers) return;
  for (const auto& subscriber : *subscribers) subscriber->callable.Reset();
}

int EventBase::SubscriberCount() const {
  if (!subscribers_) return 0;
  return static_cast<int>(std::ranges::count_if(*subscribers_, &Subscriber::IsActive));
}

void EventBase::DeliverToAll(OnError onError, Deliver deliver, void* context) const {
  if (!subscribers_) return;
  if (!std::ranges::all_of(*subscribers_, &Subscriber::IsActive)) DropEnded();
  // From here on, a handler may have destroyed this event.
  const auto subscribers = subscribers_;
  for (const auto& subscriber : *subscribers) {
    // Checked again for each one, because an earlier handler may have ended this subscription.
    if (!subscriber->IsActive()) continue;
    // Holds the callable through the call, even if the handler cancels its own subscription.
    const Ref<Callable> callable = subscriber->callable;
    const Ref<RefCounted> owner = callable->owner.KeepAlive();
    try {
      deliver(*callable, context);
    } catch (...) {
      if (onError == OnError::Throw) throw;
      LogUncaught(callable->owner.CaughtError());
    }
  }
}

void EventBase::DropEnded() const {
  // Both vectors point to the same Subscriber objects, so a later cancellation also reaches a
  // raise that still walks the old one.
  const auto before = std::exchange(subscribers_, std::make_shared<Subscribers>());
  if (!before) return;
  subscribers_->reserve(2 *
                        static_cast<size_t>(std::ranges::count_if(*before, &Subscriber::IsActive)));
  std::ranges::copy_if(*before, std::back_inserter(*subscribers_), &Subscriber::IsActive);
}

}  // namespace detail

void Subscription::Cancel() const {
  if (const Ref<detail::Subscriber> subscriber = subscriber_) subscriber->callable.Reset();
}

bool Subscription::IsActive() const { return subscriber_ && subscriber_->IsActive(); }

}  // namespace tresk
