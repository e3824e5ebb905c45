#pragma once

#include "platform/base/ref.h"
#include "platform/base/static.h"

namespace tresk {

class Container;

/// An object outside every scene, of which the run has one: a theme, a set of sounds, a controller
/// that several scenes use. It survives hard resets, so it reaches scene objects by `Handle` only.
class SharedAsset : public RefCounted {
 public:
  /// For an asset named in `AppBuilder::AddAsset`: at the start, and again after each hard reset.
  virtual void Inject(Container&) {}
};

/// The one `T`, made on first use.
template <std::derived_from<SharedAsset> T>
T& Shared() {
  return Singleton<T>();
}

}  // namespace tresk
