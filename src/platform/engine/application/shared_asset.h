#pragma once

#include "platform/base/ref.h"
#include "platform/base/static.h"

namespace tresk {

class Container;

/// An object outside every scene, of which the run has one: a theme, a set of sounds, a controller
/// that several scenes use. It reaches scene objects by `Handle` only. A hard reset ends every one
/// made so far, as it ends the scenes: what it held of the player or of the loaded bundles goes
/// with it, and the game after the reset makes each anew, as at the start.
class SharedAsset : public RefCounted {
 public:
  /// For an asset named in `AppBuilder::AddAsset`: at the start, and again after each hard reset.
  virtual void Inject(Container&) {}

  /// For the hard reset, once its scenes are gone: ends each shared asset made so far, the newest
  /// first (its handles, subscriptions and waits end with it); the next use makes a new one.
  static void EndAll();
};

namespace detail {

/// How a hard reset ends the asset that `Shared` made: `end` empties its slot and answers it.
void RememberShared(Ref<SharedAsset> (*end)());

template <class T>
struct SharedSlot {
  static Ref<T> Make() {
    Ref<T> made = MakeRef<T>();
    RememberShared(&End);
    return made;
  }
  static Ref<SharedAsset> End() { return std::exchange(*slot, nullptr); }
  static constinit inline const Static<Ref<T>> slot{&Make};
};

}  // namespace detail

/// The one `T` of the run since the last hard reset, made on first use. For the main thread.
template <std::derived_from<SharedAsset> T>
T& Shared() {
  Ref<T>& made = *detail::SharedSlot<T>::slot;
  if (!made) made = detail::SharedSlot<T>::Make();
  return *made;
}

}  // namespace tresk
