#pragma once

#include <type_traits>
#include <typeinfo>

#include "foundation/services/service_provider.h"

namespace tresk {

/// The registry of the backend-facing services: one provider for each contract, for the whole run.
/// It makes nothing itself. Every refusal is an `ArgumentError`. For the main thread only.
class Services {
 public:
  using Provider = Ref<IServiceProvider<>>;

  /// A provider that it overrides is torn down first, even if it is the same one.
  static void Register(Provider provider, bool overrideExisting = true);

  template <class T>
  static void RegisterFactory(std::type_identity_t<Func<Ref<T>()>> serviceFactory,
                              Action<> onTearDown = {}, bool overrideExisting = true) {
    Register(MakeRef<DefaultServiceProvider<T>>(serviceFactory, onTearDown), overrideExisting);
  }

  template <class T>
  static void RegisterInstance(std::type_identity_t<Ref<T>> service, Action<> onTearDown = {},
                               bool overrideExisting = true) {
    RegisterFactory<T>({kNoOwner, [service] { return service; }}, onTearDown, overrideExisting);
  }

  /// Removes the provider only if it is still the one registered. These return whether they did.
  static bool Remove(const Provider& provider, bool tearDown = true);
  static bool Remove(const std::type_info& type, bool tearDown = true);
  template <class T>
  static bool Remove(const Ref<IServiceProvider<T>>& provider = {}, bool tearDown = true) {
    return provider ? Remove(Provider(provider), tearDown) : Remove(typeid(T), tearDown);
  }
  static void RemoveAll(bool tearDown = true);

  static bool IsRegistered(const std::type_info& type);
  static bool CanGet(const std::type_info& type);
  static bool Exists(const std::type_info& type);
  template <class T>
  static bool IsRegistered() {
    return IsRegistered(typeid(T));
  }
  template <class T>
  static bool CanGet() {
    return CanGet(typeid(T));
  }
  template <class T>
  static bool Exists() {
    return Exists(typeid(T));
  }

  template <class T>
  static Ref<T> Get() {
    Ref<T> service = RequireProvider(typeid(T)).Cast<IServiceProvider<T>>()->Get();
    if (!service) ThrowNullService(typeid(T));
    return service;
  }
  template <class T>
  static Ref<T> GetIfRegistered() {
    return IsRegistered<T>() ? Get<T>() : nullptr;
  }
  /// Never causes the service to be made.
  template <class T>
  static Ref<T> GetIfExists() {
    return Exists<T>() ? Get<T>() : nullptr;
  }

 private:
  static Provider RequireProvider(const std::type_info& type);
  [[noreturn]] static void ThrowNullService(const std::type_info& type);
};

}  // namespace tresk
