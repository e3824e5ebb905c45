#pragma once

#include <memory>

namespace tresk {

template <auto Release>
struct ReleaseWith {
  void operator()(auto* resource) const { Release(resource); }
};

/// Owns an object of a C library, which `Release` frees.
template <class T, auto Release>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

}  // namespace tresk
