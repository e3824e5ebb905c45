/*
 * Registers a callback's owner as one more watcher of its Life, so that the counts outlive the
 * object and can still tell whether it is destroyed.
 */
#include "platform/base/owner.h"

#include <cstdint>

#include "platform/base/async/wait.h"

namespace tresk {

Owner::Owner(detail::Life* life) : life_(life) {
  if (!life_) throw NullReferenceError("The owner of the callback is empty.");
  life_->Watch();
}

Owner::Owner(const Owner& other) : life_(other.life_) {
  if (life_) life_->Watch();
}

Owner& Owner::operator=(Owner other) noexcept {
  std::swap(life_, other.life_);
  return *this;
}

Owner::~Owner() {
  if (life_) life_->Unwatch();
}

Ref<RefCounted> Owner::KeepAlive() const { return life_ ? life_->object : nullptr; }

bool Owner::Contains(const void* address) const {
  if (!life_ || !life_->object) return false;
  // The cast finds the start of the whole object, whichever base is stored. An address below it
  // wraps to a huge unsigned difference, so one comparison checks both ends.
  const auto start = reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(life_->object));
  return reinterpret_cast<std::uintptr_t>(address) - start < life_->size;
}

ErrorPtr Owner::CaughtError() const {
  ErrorPtr error = ErrorPtr::Current();
  auto* touched = error.As<DestroyedObjectError>();
  if (touched && (IsDestroyed() || detail::Wait::ResumingALeftover())) {
    touched->ownerWasClosed = true;
  }
  return error;
}

}  // namespace tresk
