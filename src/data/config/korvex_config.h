#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "platform/base/task.h"

namespace tresk::data {

/// A record class without its static type.
struct ConfigClass {
  template <class T>
  static ConfigClass Of() {
    return {T::kConfigType.configType, &typeid(T), [] { return Ref<ConfigObject>(MakeRef<T>()); }};
  }

  std::string_view configType;
  const std::type_info* type;
  Ref<ConfigObject> (*make)();
};

/// The remote configuration, by record class and name. Where a name is asked for, the whole id
/// serves too.
class IKorvexConfig {
 public:
  static constexpr std::string_view kDefaultName = "default";

  virtual ~IKorvexConfig() = default;

  /// Reads the server's manifest, and downloads what is tagged "startup" and not yet cached.
  virtual Task<> Initialize() = 0;
  /// Whether `Initialize` has ever succeeded in this run.
  virtual bool Initialized() const = 0;

  /// The server's present object, downloaded if need be. Fails with ConfigNotFoundException when
  /// there is none.
  template <class T>
  Task<Ref<T>> GetConfig(std::string_view nameOrId) {
    return Fetch(ConfigClass::Of<T>(), std::string(nameOrId)).Then(&Downcast<T>);
  }
  template <class T>
  Promise<Ref<T>> Get(std::string_view nameOrId = kDefaultName) {
    return GetConfig<T>(nameOrId);
  }

  /// What the cache holds, which before `Initialize` is the last run's; empty when it has none.
  template <class T>
  Ref<T> Sync(std::string_view nameOrId = kDefaultName) {
    return Downcast<T>(FindCached(ConfigClass::Of<T>(), nameOrId));
  }
  /// Every cached object of the class, in the order of their names.
  template <class T>
  List<Ref<T>> SyncAll() {
    return AllCached(ConfigClass::Of<T>()).Select(&Downcast<T>);
  }

 protected:
  virtual Task<Ref<ConfigObject>> Fetch(ConfigClass kind, std::string nameOrId) = 0;
  virtual Ref<ConfigObject> FindCached(const ConfigClass& kind, std::string_view nameOrId) = 0;
  virtual List<Ref<ConfigObject>> AllCached(const ConfigClass& kind) = 0;

 private:
  template <class T>
  static Ref<T> Downcast(const Ref<ConfigObject>& object) {
    return object.Cast<T>();
  }
};

}  // namespace tresk::data
