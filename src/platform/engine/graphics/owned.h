#pragma once

#include <memory>
#include <type_traits>

namespace tresk {

template <auto Release>
struct ReleaseWith {
  void operator()(auto* resource) const { Release(resource); }
};

/// Owns an object of a C library, which `Release` frees.
template <class T, auto Release>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

/// Owns an object of a C library that the game opens when first needed (`SharedLibrary`): it is
/// freed through the function bound in place of `release`, which the owner is given with it.
template <class T, auto& release>
using OwnedFromOpened = std::unique_ptr<T, std::remove_reference_t<decltype(release)>*>;

}  // namespace tresk
