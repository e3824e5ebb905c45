#include "platform/base/static.h"

#include <mutex>

#include "platform/base/errors.h"

namespace tresk::detail {
namespace {

// The program's only true mutable statics: every other one hangs from them.
constinit std::recursive_mutex slotsMutex;
constinit const StaticSlot* newestSlot = nullptr;

}  // namespace

void* StaticSlot::Create(Make make, Destroy destroy) const {
  const std::scoped_lock lock(slotsMutex);
  if (void* madeMeanwhile = Existing()) return madeMeanwhile;
  if (creating_) throw InvalidOperationError("A Static was used by its own constructor.");
  creating_ = true;
  try {
    value_ = make(*this);
  } catch (...) {
    creating_ = false;
    throw;
  }
  creating_ = false;
  destroy_ = destroy;
  older_ = std::exchange(newestSlot, this);
  return value_;
}

bool StaticSlot::DestroyNewest() {
  std::unique_lock lock(slotsMutex);
  const StaticSlot* slot = newestSlot;
  if (!slot) return false;
  newestSlot = slot->older_;
  // Emptied first: code that the destructor sets off gets a fresh value, never a half-dead one.
  void* value = slot->value_.exchange(nullptr);
  lock.unlock();
  slot->destroy_(value);
  return true;
}

}  // namespace tresk::detail
