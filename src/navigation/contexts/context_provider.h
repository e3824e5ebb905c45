#pragma once

#include <concepts>
#include <string>

#include "foundation/async/promise.h"
#include "navigation/event_types.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::navigation {

using ContextPromise = Promise<Ref<IPanelContext>>;

/// Supplies the context of a panel that is opened without one. If it fails or is late, the panel
/// enters with none.
class IPanelContextProvider {
 public:
  virtual ~IPanelContextProvider() = default;

  virtual ContextPromise GetContext(Ref<IPanelContextProviderArgs> args = {}) = 0;
};

/// Announces each new context to the views that show it.
class IContextUpdateSource {
 public:
  virtual ~IContextUpdateSource() = default;

  virtual MotraEventPanelContext& OnContextUpdated() = 0;
};

class IContextUpdateAndDirtySource : public IContextUpdateSource {
 public:
  /// Fetches the context again, and announces it.
  virtual void SetContextDirty(Ref<IPanelContextProviderArgs> args = {}) = 0;

  Event<> OnContextDirty;
};

/// The base of providers, which are shared assets: `Shared<ChestController>()` is the one.
class AbstractPanelContextProvider : public SharedAsset, public IPanelContextProvider {};

class AbstractCachingPanelContextProvider : public AbstractPanelContextProvider {
 public:
  /// The next `GetContext` fetches again. A fetch in flight still answers its caller, but is not
  /// kept.
  virtual void InvalidateCachedContext() = 0;
};

/// Forwards to the provider that the container has under an id.
class InjectedPanelContextProvider : public AbstractPanelContextProvider {
 public:
  void Inject(Container& container) override {
    contextProvider = container.Resolve<IPanelContextProvider>(identifier);
  }
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args = {}) override {
    return contextProvider->GetContext(std::move(args));
  }

  std::string identifier;
  Handle<IPanelContextProvider> contextProvider;
};

namespace detail {

template <class T>
class ServiceContextProvider : public AbstractPanelContextProvider {
 public:
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args) override {
    return Scenes::Persistent()->GetContainer().Resolve<T>()->GetContext(std::move(args));
  }
};

/// Forwards to the `T` of the moment. A panel's registration outlives the hard resets, each of
/// which ends the shared assets, so it holds this, which is made once for the run.
template <class T>
class SharedProviderOf : public RefCounted, public IPanelContextProvider {
 public:
  ContextPromise GetContext(Ref<IPanelContextProviderArgs> args) override {
    return static_cast<IPanelContextProvider&>(Shared<T>()).GetContext(std::move(args));
  }
};

template <class TContext>
ContextPromise Untyped(const Promise<Ref<TContext>>& typed) {
  return typed.Then([](const Ref<TContext>& context) { return Ref<IPanelContext>(context); });
}

}  // namespace detail

/// The `T` to name in a panel's registration: the shared asset, or else the service of that type.
template <std::derived_from<IPanelContextProvider> T>
Handle<IPanelContextProvider> ProviderOf() {
  if constexpr (std::derived_from<T, SharedAsset>) {
    return Singleton<detail::SharedProviderOf<T>>();
  } else {
    return Singleton<detail::SharedProviderOf<detail::ServiceContextProvider<T>>>();
  }
}

}  // namespace tresk::navigation
