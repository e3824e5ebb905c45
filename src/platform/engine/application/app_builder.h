#pragma once

#include <functional>
#include <string>

#include "platform/base/type_name.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {

/// What a folder's one `Install(AppBuilder&)` registers with. `Install` runs once, and only
/// registers. What it registers runs at the start and again after each hard reset: first all the
/// bindings, then the service objects are built, the assets and those objects are injected, the
/// objects wake, the start actions run, and the first scene loads.
class AppBuilder {
 public:
  /// A registration of any kind; whoever defined the kind reads `Registry<Kind>::All()`.
  template <class Kind>
  void Add(Kind entry) {
    Registry<Kind>::Add(std::move(entry));
  }

  /// Defines a scene, or adds to one that another folder defines.
  void AddScene(std::string name, Template build);
  void SetFirstScene(std::string name);

  /// Binds in the container of the whole run.
  void AddBindings(std::function<void(Container&)> bind);

  /// An object of the persistent scene.
  void AddServiceObject(std::string name, Template build);

  /// A component on a persistent object of its own, bound as itself and as each interface.
  /// `setUp` fills its fields, or publishes it, before it wakes.
  template <std::derived_from<Component> T, class... Interfaces>
  void AddService(std::function<void(T&)> setUp = {}) {
    AddServiceObject(ShortTypeName(typeid(T)), [setUp](Node node) {
      T& service = node.Add<T>();
      ContainerOf(node).Bind<T>(service);
      (ContainerOf(node).Bind<Interfaces>(service), ...);
      if (setUp) setUp(service);
    });
  }

  /// Binds the shared asset as itself, and injects it.
  template <std::derived_from<SharedAsset> T>
  void AddAsset() {
    AddBindings([](Container& container) { container.Bind<T>(Shared<T>()); });
    Add(InjectedAsset{[]() -> SharedAsset& { return Shared<T>(); }});
  }

  void OnStart(std::function<void()> action);

 private:
  friend class Application;

  struct InjectedAsset {
    SharedAsset& (*get)();
  };

  /// Brings up what was registered.
  static void Boot();
};

}  // namespace tresk
