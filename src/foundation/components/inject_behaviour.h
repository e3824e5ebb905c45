#pragma once

#include <any>
#include <typeinfo>

#include "foundation/components/lifecycle_callbacks.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Supplies the implementations of the `InjectBehaviour`s below it, or of all if it is the only
/// one.
class CompositionRoot : public Component {
 public:
  /// With `bindSelf`, the requesting component is bound too. `data` is its own setting, if any.
  template <class T>
  Ref<T> Get(Component& parent, bool bindSelf, const std::any& data = {}) {
    return Provide(typeid(T), parent, bindSelf, data).template Cast<T>();
  }

 protected:
  virtual Ref<RefCounted> Provide(const std::type_info& type, Component& parent, bool bindSelf,
                                  const std::any& data) = 0;
};

struct CachedCompositionRoot {
  /// The first root in the loaded scenes, or empty.
  static Handle<CompositionRoot> Instance();
};

/// Passes the engine's callbacks on to a plain object, through the interfaces that it implements.
class LifecycleForwarder : public Component {
 public:
  static constexpr float kFixedStepSeconds = 0.02f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  virtual bool BindSelf() const { return true; }
  virtual Ref<RefCounted> CreateTarget() = 0;
  Handle<CompositionRoot> NearestRoot() const;

  Ref<RefCounted> target_;

 private:
  float unsteppedSeconds_ = 0;
};

template <class T, class Inspector = void>
class InjectBehaviour;

/// A component whose behaviour is a `T` from the nearest composition root.
template <class T>
class InjectBehaviour<T> : public LifecycleForwarder {
 public:
  /// Empty until the component has woken.
  Ref<T> Implementation() const { return target_.template As<T>(); }
  void SetImplementation(const Ref<T>& implementation) {
    target_ = implementation.template As<RefCounted>();
  }

 protected:
  virtual Ref<T> Instantiate() { return NearestRoot()->template Get<T>(*this, BindSelf()); }

 private:
  Ref<RefCounted> CreateTarget() final { return Instantiate().template As<RefCounted>(); }
};

/// The same with a setting for the root, which is then always the cached one.
template <class T, class Inspector>
class InjectBehaviour : public InjectBehaviour<T> {
 public:
  Inspector data = Inspector();

 protected:
  Ref<T> Instantiate() override {
    return CachedCompositionRoot::Instance()->Get<T>(*this, this->BindSelf(), data);
  }
};

}  // namespace tresk
