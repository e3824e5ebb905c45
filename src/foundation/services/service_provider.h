#pragma once

#include <typeinfo>
#include <utility>

#include "platform/base/action.h"
#include "platform/base/ref.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {

template <class T = void>
class IServiceProvider;

/// Supplies one service to `Services`, and decides when it is made and how long it lives.
template <>
class IServiceProvider<void> {
 public:
  virtual ~IServiceProvider() = default;

  virtual const std::type_info& ServiceType() const = 0;
  virtual bool CanGet() const = 0;
  /// Whether the service has been made already.
  virtual bool Exists() const = 0;
  /// Releases the service, so that the next request makes a new one.
  virtual void TearDown() = 0;
  /// `Get` for a caller that does not know the type.
  virtual void Produce() = 0;
};

template <class T>
class IServiceProvider : public IServiceProvider<> {
 public:
  virtual Ref<T> Get() = 0;

  const std::type_info& ServiceType() const final { return typeid(T); }
  void Produce() final { Get(); }
};

/// The base of providers. One that is its own service returns `this` from `Get`.
template <class T>
class ScriptableService : public SharedAsset, public IServiceProvider<T> {
 public:
  bool CanGet() const override { return true; }
  bool Exists() const override { return true; }
  void TearDown() override {}
};

/// Makes its service at the first request, and holds it until it is torn down.
template <class T>
class LazyScriptableService : public ScriptableService<T> {
 public:
  Ref<T> Get() override {
    if (!instance) instance = CreateInstance();
    return instance;
  }
  bool Exists() const override { return static_cast<bool>(instance); }
  void TearDown() override { instance.Reset(); }

 protected:
  virtual Ref<T> CreateInstance() = 0;

  Ref<T> instance;
};

/// A lazy provider over a factory.
template <class T>
class DefaultServiceProvider : public LazyScriptableService<T> {
 public:
  explicit DefaultServiceProvider(Func<Ref<T>()> serviceFactory, Action<> onTearDown = {})
      : serviceFactory_(std::move(serviceFactory)), onTearDown_(std::move(onTearDown)) {}

  bool CanGet() const override { return static_cast<bool>(serviceFactory_); }
  void TearDown() override {
    onTearDown_.InvokeIfSet();
    LazyScriptableService<T>::TearDown();
  }

 private:
  Ref<T> CreateInstance() override { return serviceFactory_(); }

  Func<Ref<T>()> serviceFactory_;
  Action<> onTearDown_;
};

}  // namespace tresk
