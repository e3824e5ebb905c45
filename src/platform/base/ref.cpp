#include "platform/base/ref.h"

namespace tresk {

RefCounted::RefCounted() : life_(new detail::Life{.object = this}) {}

RefCounted::~RefCounted() {
  life_->object = nullptr;
  life_->destroyed = true;
  life_->Release();
}

namespace detail {

void Life::Unwatch() {
  if (watchers.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Life::Expire() {
  if (!object) return Unwatch();
  // The destructors run on a count of one, which ~RefCounted gives up: a Ref made meanwhile
  // cannot delete the object again, and one that never came from MakeRef ends the same way.
  destroyed = true;
  refs = 1;
  delete std::exchange(object, nullptr);
}

void ThrowNotRefCounted() {
  throw InvalidCastError("The class that implements this interface must derive from RefCounted.");
}

}  // namespace detail
}  // namespace tresk
