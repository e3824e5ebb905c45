// Code that must not compile. Each case is checked by itself, for the message that explains it;
// without a case, the file shows the forms that are allowed.

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk {

struct Screen : RefCounted {
  Promise<> Allowed(std::string, Ref<Screen>, Handle<Screen>) const {
    co_await [](int) -> Task<> { co_return; }(1);
  }

#if defined(REFERENCE_PARAMETER)
  Promise<> Refused(const std::string&) { co_return; }
#elif defined(POINTER_PARAMETER)
  Task<int> Refused(int, Screen*) { co_return 0; }
#elif defined(VIEW_PARAMETER)
  static Task<> Refused(std::string_view) { co_return; }
#elif defined(FIRST_REFERENCE_PARAMETER)
  static Task<> Refused(const std::string&) { co_return; }
#elif defined(CAPTURING_LAMBDA)
  Promise<> Refused() {
    return [this]() -> Promise<> { co_await Allowed({}, this, this); }();
  }
#elif defined(UNCOUNTED_OBJECT)
  struct Plain {
    Task<int> Refused() { co_return value; }
    int value;
  };
#elif defined(OWNERLESS_THEN)
  void Refused() {
    Promise<>::Fulfilled().Then([this] { MarkDestroyed(); });
  }
#elif defined(OWNERLESS_SUBSCRIPTION)
  void Refused(Event<>& event) {
    event.Subscribe([this] { MarkDestroyed(); });
  }
#endif
};

}  // namespace tresk
