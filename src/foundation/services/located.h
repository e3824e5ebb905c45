#pragma once

#include "platform/base/ref.h"
#include "platform/base/static.h"

// The slots behind `ServiceLocator`'s getters. A folder declares the getter of each long-lived
// controller beside the controller's class, outside any namespace:
//
//   TRESK_LOCATED(LeaguesManager, competitions::LeaguesManager)
//
// which makes `ServiceLocator::LeaguesManager()`; its `Install` fills the slot with
// `ServiceLocator::AddService<LeaguesManager>(app)` or `Provide`.
namespace tresk::ServiceLocator {
namespace detail {

template <class T>
struct Slot {
  Handle<T> Get() {
    if (!service && find) service = find();
    return service;
  }

  Handle<T> service;
  Handle<T> (*find)() = nullptr;
};

}  // namespace detail

/// What the getter of `T` answers with: empty while no folder has provided one.
template <class T>
Handle<T> Located() {
  return Singleton<detail::Slot<T>>().Get();
}

}  // namespace tresk::ServiceLocator

#define TRESK_LOCATED(Getter, Type)                        \
  namespace tresk::ServiceLocator {                        \
  inline Handle<Type> Getter() { return Located<Type>(); } \
  }
