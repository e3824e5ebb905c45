#pragma once

#include <functional>
#include <utility>

#include "platform/base/event.h"
#include "platform/base/list.h"

namespace tresk {

/// One event for each key, raised with a fixed sender. Handlers take the sender and the arguments,
/// or nothing.
template <class Key, class Args, class Comparer = std::equal_to<Key>>
class EventDispatcher {
 public:
  using Sender = Handle<RefCounted>;

  explicit EventDispatcher(Sender source, Comparer comparer = {})
      : source_(std::move(source)), comparer_(std::move(comparer)) {}

  Subscription AddListener(const Key& key, auto&& owner, auto handler) {
    return EventOf(key).Subscribe(owner, std::move(handler));
  }
  /// Ends the latest subscription of one method, or without one, all those of the owner.
  void RemoveListener(const Key& key, const Owner& owner, auto... method) {
    EventOf(key).Unsubscribe(owner, method...);
  }
  void Fire(const Key& key, const Args& args) { EventOf(key).Raise(source_, args); }

 private:
  using KeyedEvent = Event<Sender, const Args&>;

  KeyedEvent& EventOf(const Key& key) {
    for (auto& [known, event] : handlers_) {
      if (comparer_(known, key)) return *event;
    }
    handlers_.Add({key, std::make_shared<KeyedEvent>()});
    return *handlers_.Last().second;
  }

  Sender source_;
  Comparer comparer_;
  List<std::pair<Key, std::shared_ptr<KeyedEvent>>> handlers_;
};

}  // namespace tresk
