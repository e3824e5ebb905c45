#pragma once

#include <string>

#include "foundation/logging/log_context.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::match {

struct ConnectionStatusChangedEventArgs {
  std::string Type;
  bool Connected = false;
};

class IConnectionStatusReporter {
 public:
  virtual ~IConnectionStatusReporter() = default;

  /// The kind of connection that it watches.
  virtual std::string Type() const = 0;
  virtual bool CurrentStatus() const = 0;

  Event<bool> ConnectionStatusChanged;
};

/// Whether each kind of connection is up. Reporters of one kind share an entry; the last one wins.
class IConnectionStatusManager {
 public:
  virtual ~IConnectionStatusManager() = default;

  virtual void Register(const Ref<IConnectionStatusReporter>& reporter) = 0;
  virtual void Unregister(const Ref<IConnectionStatusReporter>& reporter) = 0;
  virtual const OrderedMap<std::string, bool>& CurrentStatus() const = 0;

  /// Raised for every report, even one that changes nothing.
  Event<const ConnectionStatusChangedEventArgs&> ConnectionStatusChanged;
};

class ConnectionStatusManager final : public RefCounted,
                                      public IConnectionStatusManager,
                                      public ILogContextProvider {
 public:
  void Register(const Ref<IConnectionStatusReporter>& reporter) override;
  void Unregister(const Ref<IConnectionStatusReporter>& reporter) override;
  const OrderedMap<std::string, bool>& CurrentStatus() const override { return status_; }

  std::string Name() const override { return "Connection"; }
  Json GetContextData() const override;

 private:
  List<Ref<IConnectionStatusReporter>> reporters_;
  OrderedMap<std::string, bool> status_;
};

}  // namespace tresk::match
