#pragma once

#include <functional>
#include <map>
#include <typeindex>

#include "analytics/client/event_store.h"
#include "analytics/client/records.h"
#include "platform/base/action.h"
#include "platform/base/date_time.h"
#include "platform/base/guid.h"
#include "platform/base/task.h"

namespace tresk::analytics {

/// A time, and whether it comes from a source that the player cannot turn.
struct SafeTime {
  DateTime utcNow;
  bool isSafe = false;
};

class ISafeTimeProvider {
 public:
  virtual ~ISafeTimeProvider() = default;
  virtual SafeTime GetUtcNow() const = 0;
};

/// Sends events. A context may be given as a record or as an `Optional` of one.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  /// Returns at once, and never throws: an event that cannot be stored is logged and lost.
  template <std::derived_from<AnalyticsEvent> E, class... Contexts>
  void SendEvent(const E& event, const Contexts&... contexts) {
    SendRecord(typeid(E), Archive::Bind(event), {Archive::Bind(contexts)...});
  }

  /// Absent when the type has no factory, or its factory has nothing to say.
  template <std::derived_from<AnalyticsContext> C>
  Optional<C> GetContext() const {
    return FromJsonValue<Optional<C>>(BuildContext(typeid(C)));
  }

  /// `SendEvent` for a caller that no longer knows the types.
  virtual void SendRecord(std::type_index type, Archive::Binding event,
                          std::initializer_list<Archive::Binding> contexts) = 0;

 protected:
  /// Null for no context.
  virtual Json BuildContext(std::type_index type) const = 0;
};

/// Says which contexts go with which events, and where they come from.
class IConfigureAnalytics {
 public:
  virtual ~IConfigureAnalytics() = default;

  template <class... Contexts>
  void SetGlobalContexts() {
    SetContextTypes({}, {typeid(Contexts)...});
  }
  void SetGlobalContexts(std::vector<std::type_index> types) {
    SetContextTypes({}, std::move(types));
  }
  template <std::derived_from<AnalyticsEvent> E, class... Contexts>
  void SetContextsFor() {
    SetContextTypes(std::type_index(typeid(E)), {typeid(Contexts)...});
  }

  /// The factory runs for every event that carries the context.
  template <std::derived_from<AnalyticsContext> C>
  void RegisterContext(std::type_identity_t<Func<Optional<C>()>> getContext) {
    if (!getContext) throw ArgumentError("getContext");
    SetContextFactory(typeid(C),
                      [getContext] { return getContext ? ToJsonValue(getContext()) : Json(); });
  }
  template <std::derived_from<AnalyticsContext> C>
  void UnregisterContext() {
    SetContextFactory(typeid(C), nullptr);
  }

 protected:
  using ContextTypes = std::vector<std::type_index>;

  /// For one type of event, or else for all.
  virtual void SetContextTypes(Optional<std::type_index> event, ContextTypes types) = 0;
  virtual void SetContextFactory(std::type_index type, std::function<Json()> factory) = 0;
};

/// The event client. It stores each event as a line of JSON and posts the stored lines in batches,
/// retrying until the collector takes them. Clients share the default store, so a line may be
/// posted twice: the collector tells by its `eid`.
class QuillfenAnalytics final : public RefCounted, public IAnalytics, public IConfigureAnalytics {
 public:
  struct OptionalArgs {
    std::string timestampFormat = "O";
    bool logEventsToConsole = false;
    double waitSecondsBeforeSendBatch = 0;
    int maxBatchLength = 10;
    std::string contentType = {};
    /// In milliseconds. The shortest wait is half of this, and at least 500.
    int minRetryDelay = 500;
    int maxRetryDelay = 30000;
    Ref<IAnalyticsPersistence> persistence = {};
  };

  /// These throw ArgumentError for a missing address or clock.
  QuillfenAnalytics(std::string endpointUrl, Func<SafeTime()> getNow,
                    Optional<OptionalArgs> args = {});
  QuillfenAnalytics(std::string endpointUrl, Ref<ISafeTimeProvider> timeProvider,
                    Optional<OptionalArgs> args = {});

  void SendRecord(std::type_index type, Archive::Binding event,
                  std::initializer_list<Archive::Binding> contexts) override;

  const std::string SessionId = Guid::NewGuid().ToString();
  const std::string endpoint;

 private:
  TRESK_ANALYTICS_VALUE(FullEvent, (std::string, data), (List<std::string>, contexts),
                        (std::string, eid), (std::string, sid), (std::string, tstamp),
                        (bool, tstamp_is_safe));

  Json BuildContext(std::type_index type) const override;
  void SetContextTypes(Optional<std::type_index> event, ContextTypes types) override;
  void SetContextFactory(std::type_index type, std::function<Json()> factory) override;

  List<std::string> RegisteredContextsOf(std::type_index event) const;
  void EnqueueEventAndSend(const FullEvent& event);
  Task<> SendEvents();
  Task<> PostBatchUntilTaken();
  bool LoadEvents();
  template <class... Args>
  void Trace(std::string_view format, const Args&... args) const;

  const Func<SafeTime()> timeProvider_;
  const OptionalArgs args_;
  ContextTypes GlobalContexts;
  std::map<std::type_index, ContextTypes> EventContexts;
  std::map<std::type_index, std::function<Json()>> ContextFactories;
  bool isSending_ = false;
  List<std::string> sendingEventIds;
  List<std::string> sendingEventDatas;
};

}  // namespace tresk::analytics
