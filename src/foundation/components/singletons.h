#pragma once

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {

/// The base of a component `T` of which at most one lives: a second one destroys its own object.
/// `Instance` finds it, or makes it, from `static void T::Prefab(Node)` if there is such a
/// template. For the main thread only.
template <class T>
class IZSingleton : public Component {
 public:
  /// Makes no new one after any instance has been destroyed, until another wakes or a hard reset.
  static Handle<T> Instance() {
    Handle<T>& instance = Singleton<State>().instance;
    if (instance || IsDestroying()) return instance;
    if (const Handle<T> found = Scenes::FindComponent<T>()) {
      static_cast<IZSingleton&>(*found).BecomeInstance();
      return found;
    }
    Create();
    if (!instance) LogError("Problem during the creation of " + FullTypeName(typeid(T)));
    return instance;
  }

  static bool IsDestroying() {
    const State& state = Singleton<State>();
    return state.wasDestroyed && (state.run || Application::IsQuitting());
  }

  /// Whether its object outlives its scene.
  bool isPersistent = false;

  void Awake() final {
    State& state = Singleton<State>();
    if (state.instance != this) {
      state.wasDestroyed = false;
      if (state.instance) return GetNode().Destroy();
      BecomeInstance();
    }
    if (isPersistent) GetNode().KeepAcrossScenes();
  }

  void OnDestroy() override { Singleton<State>().wasDestroyed = true; }

 protected:
  /// Once, when this component becomes the instance.
  virtual void OnAwake() {}

 private:
  struct State {
    Handle<T> instance;
    Handle<Scene> run;  // the persistent scene, which a hard reset replaces
    bool wasDestroyed = false;
  };

  static void Create() try {
    const auto build = [](Node node) {
      if constexpr (requires { T::Prefab(node); }) {
        T::Prefab(node);
      } else {
        node.Add<T>();
      }
    };
    const Handle<T> made = Instantiate<T>(build, {}, FullTypeName(typeid(T)));
    // It has not woken yet if a scene is being built.
    if (!Singleton<State>().instance) static_cast<IZSingleton&>(*made).BecomeInstance();
  } catch (const Error& error) {
    LogError("could not instantiate prefab even though prefab attribute was set: {0}\n{1}",
             error.Message(), error.ToString());
  }

  void BecomeInstance() {
    Singleton<State>() = {static_cast<T*>(this), Scenes::Persistent()};
    OnAwake();
  }
};

/// The lighter form: it only finds a `T`, and keeps its object across scenes.
template <class T>
class SingletonMonoBehaviour : public Component {
 public:
  static Handle<T> instance() {
    if (!Singleton<State>().instance) CreateInstance();
    return Singleton<State>().instance;
  }

  static void CreateInstance() {
    const Handle<T> found = Singleton<State>().instance = Scenes::FindComponent<T>();
    if (found) found->GetNode().KeepAcrossScenes();
  }

 private:
  struct State {
    Handle<T> instance;
  };
};

}  // namespace tresk
