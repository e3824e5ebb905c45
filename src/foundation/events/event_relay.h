#pragma once

#include <any>
#include <string>

#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/base/type_name.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk {

using MotraEventString = Event<std::string>;
using IntNullableEvent = Event<Optional<int>>;

/// A shared asset whose events can be found by name, once its constructor has exposed them.
class EventAsset : public SharedAsset {
 public:
  /// Null when there is none of that name and with those arguments.
  template <class... Args>
  Event<Args...>* FindEvent(std::string_view name) const {
    const auto* event = std::any_cast<Event<Args...>*>(events_.Find(name));
    return event ? *event : nullptr;
  }

 protected:
  template <class... Args>
  void Expose(std::string_view name, Event<Args...>& event) {
    events_.Set(name, &event);
  }

 private:
  OrderedMap<std::string, std::any> events_;
};

/// While enabled, raises an asset's event again as its own.
template <class... Args>
class ScriptableObjectEventRelay : public Component {
 public:
  Handle<EventAsset> scriptableObject;
  std::string scriptableObjectEventName;
  Event<Args...> relayedEvent;

  void OnEnable() override {
    const EventAsset& asset = *scriptableObject;
    auto* event = asset.FindEvent<Args...>(scriptableObjectEventName);
    if (!event) {
      return LogError("Event {0} does not exist on scriptable object {1}",
                      scriptableObjectEventName, ShortTypeName(typeid(asset)));
    }
    subscription_ = event->Subscribe(this, [this](Args... args) { relayedEvent.Raise(args...); });
  }
  void OnDisable() override { subscription_.Cancel(); }

 private:
  Subscription subscription_;
};

using ScriptableObjectEventRelayString = ScriptableObjectEventRelay<std::string>;

}  // namespace tresk
