#pragma once

#include <utility>

#include "platform/base/action.h"
#include "platform/base/list.h"

namespace tresk {

/// Reuses objects, the one that has been idle longest first. `T` is a Ref, Handle or Node.
template <class T>
class ObjectPool {
 public:
  explicit ObjectPool(Func<T()> factory, Action<T> onActivate = {}, Action<T> onDeactivate = {})
      : factory_(std::move(factory)),
        onActivate_(std::move(onActivate)),
        onDeactivate_(std::move(onDeactivate)) {
    if (!factory_) throw ArgumentNullError("factory");
  }

  T Get() {
    T object = idle_.IsEmpty() ? factory_() : idle_.RemoveFirst();
    onActivate_.InvokeIfSet(object);
    return object;
  }

  void Release(T object) {
    onDeactivate_.InvokeIfSet(object);
    idle_.Add(std::move(object));
  }

  /// Forgets the idle objects, and disposes of those that can be. The others are left alone.
  void Dispose() {
    for ([[maybe_unused]] const T& object : std::exchange(idle_, {})) {
      if constexpr (requires { object->Dispose(); }) object->Dispose();
    }
  }

 private:
  Func<T()> factory_;
  Action<T> onActivate_;
  Action<T> onDeactivate_;
  List<T> idle_;
};

}  // namespace tresk
