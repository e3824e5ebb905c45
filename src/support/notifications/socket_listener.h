/*
 * Holds the base for services fed by the socket, and a provider that creates one, starts it and
 * tears it down. Derived classes get OnListening once the subscription stands, and OnNotification
 * for what arrives.
 */
#pragma once

#include "foundation/services/service_provider.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk::net {
struct ApiNotification;
}

namespace tresk::support {

/// A service that hears every notification of the game server's socket, until it is torn down.
class SocketListener : public RefCounted {
 public:
  Task<> Initialize();
  void TearDown();

 protected:
  virtual void OnListening() = 0;
  virtual void OnNotification(const net::ApiNotification& notification) = 0;

  // Stays unresolved until the first subscription, and a later teardown does not reset it.
  TaskCompletionSource<> initialized_;

 private:
  CancellationTokenSource initialization_;
  Subscription notifications_;
};

template <class Contract, std::derived_from<SocketListener> Service>
class SocketListenerProvider final : public LazyScriptableService<Contract> {
 public:
  void TearDown() override {
    if (this->instance) this->instance.template Cast<Service>()->TearDown();
    LazyScriptableService<Contract>::TearDown();
  }

 private:
  Ref<Contract> CreateInstance() override {
    const auto service = MakeRef<Service>();
    // Not awaited: the instance can be handed out before its socket exists, so users wait on
    // Initialized.
    service->Initialize().Forget();
    return service;
  }
};

}  // namespace tresk::support
