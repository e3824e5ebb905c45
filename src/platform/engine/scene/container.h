#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/scene/template.h"

namespace tresk {

template <class T>
class Factory;

/// Supplies the services of one scene by type, or by type and id. What it lacks it asks of its
/// parent, the container of the whole run. A later binding replaces an earlier one. The services
/// that it made end with it: they get `Dispose()` if they have one, and handles to them expire.
class Container : public RefCounted {
 public:
  explicit Container(Handle<Container> parent = {}) : parent_(std::move(parent)) {}

  /// An object that exists already: `Bind<IUserManager>(manager)`.
  template <class T>
  void Bind(std::type_identity_t<Handle<T>> instance, std::string id = {}) {
    Slot(KeyOf<T*>(std::move(id))) = {.value = instance.Lock()};
  }

  /// One `Impl`, made on first use. It is given the container through its constructor, or through
  /// an `Inject(Container&)` method, which lets two services refer to each other.
  template <class T, class Impl = T>
  void BindSingle(std::string id = {}) {
    BindLazy<T>(
        [](Container& container) {
          if constexpr (std::is_constructible_v<Impl, Container&>) {
            return MakeRef<Impl>(container);
          } else {
            return MakeRef<Impl>();
          }
        },
        std::move(id));
  }

  /// One object, made on first use by `make(container)`, which returns a `Ref`.
  template <class T, class Make>
  void BindLazy(Make make, std::string id = {}) {
    Slot(KeyOf<T*>(std::move(id))) = {.make = [make](Container& container, std::any& value) {
      const auto made = make(container);
      value = Ref<T>(made);
      container.Own(made);
    }};
  }

  /// Serves `T` with whatever is bound as `Bound`.
  template <class T, class Bound>
  void BindAlias() {
    Slot(KeyOf<T*>({})) = {.make = [](Container& container, std::any& value) {
      value = Ref<T>(container.Resolve<Bound>());
    }};
  }

  /// A plain value, such as a record or a `Node`.
  template <class T>
  void BindValue(T value, std::string id = {}) {
    Slot(KeyOf<T>(std::move(id))) = {.value = std::move(value)};
  }

  /// These throw `InvalidOperationError` when nothing is bound.
  template <class T>
  Handle<T> Resolve(std::string id = {}) {
    return std::any_cast<const Ref<T>&>(Require(KeyOf<T*>(std::move(id))));
  }
  template <class T>
  T Value(std::string id = {}) {
    return std::any_cast<T>(Require(KeyOf<T>(std::move(id))));
  }

  template <class T>
  Handle<T> TryResolve(std::string id = {}) {
    const std::any* value = Lookup(KeyOf<T*>(std::move(id)));
    return value ? Handle<T>(std::any_cast<const Ref<T>&>(*value)) : nullptr;
  }

  /// Resolves each handle or factory by its own type: `container.Fill(userManager_, timer_)`.
  template <class... Fields>
  void Fill(Fields&... fields) {
    (FillOne(fields), ...);
  }

  /// Like `tresk::Instantiate`, but injected from this container wherever `parent` is.
  Node Instantiate(const Template& build, Node parent = {}, std::string name = "Instance");

  /// Ends the services that it made, newest first, and forgets every binding.
  void Dispose();

 private:
  struct Key {
    const std::type_info* type;
    std::string id;

    bool operator<(const Key& other) const {
      return *type == *other.type ? id < other.id : type->before(*other.type);
    }
    std::string ToString() const;
  };
  struct Binding {
    std::any value = {};
    std::function<void(Container&, std::any&)> make = {};
    bool making = false;
  };

  template <class T>
  static Key KeyOf(std::string id) {
    return {&typeid(T), std::move(id)};
  }

  template <class Impl>
  void Own(const Ref<Impl>& made) {
    endings_.push_back([made] {
      if constexpr (requires { made->Dispose(); }) made->Dispose();
    });
    owned_.push_back(made.template As<RefCounted>());
    if constexpr (requires { made->Inject(*this); }) made->Inject(*this);
  }

  template <class T>
  void FillOne(Handle<T>& field) {
    field = Resolve<T>();
  }
  template <class T>
  void FillOne(Factory<T>& field) {
    field = Factory<T>(*this);
  }

  Binding& Slot(Key key) { return bindings_[std::move(key)]; }
  const std::any* Lookup(const Key& key);
  const std::any& Require(const Key& key);

  Handle<Container> parent_;
  std::map<Key, Binding> bindings_;
  std::vector<Ref<RefCounted>> owned_;
  std::vector<std::function<void()>> endings_;
};

/// The container that injects this object: that of its scene, unless a factory made it.
Container& ContainerOf(const Node& node);

/// Makes objects from templates with the services of the container that it came from, also under a
/// parent in another scene. It needs no binding: `Fill` supplies it.
template <class T>
class Factory {
 public:
  Factory() = default;
  explicit Factory(Container& container) : container_(container) {}

  Handle<T> Create(const Template& build, Node parent = {}, std::string name = "Instance") const {
    const Node instance = container_->Instantiate(build, std::move(parent), std::move(name));
    if (Handle<T> component = instance.Get<T>()) return component;
    detail::ThrowMissingComponent(instance, typeid(T));
  }

 private:
  Handle<Container> container_;
};

/// A component that binds services in its scene's container. Installers run in the order they were
/// added, each after its own `Inject`, and before any other component is injected or woken.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace tresk
