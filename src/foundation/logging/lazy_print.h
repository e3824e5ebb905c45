#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/optional.h"

namespace tresk {

/// A log argument whose text is made only if the message is written:
/// `log->Debug("state {0}", LazyPrint([&] { return ToJson(state); }))`. It never throws.
class LazyPrint {
 public:
  using Factory = std::function<Optional<std::string>()>;

  explicit LazyPrint(Factory factory, std::string fallback = "(null)")
      : factory_(std::move(factory)), fallback_(std::move(fallback)) {}

  std::string ToString() const try {
    return factory_ ? factory_().ValueOr(fallback_) : fallback_;
  } catch (const std::exception&) {
    return ErrorPtr::Current().ToString();
  }

 private:
  Factory factory_;
  std::string fallback_;
};

}  // namespace tresk
