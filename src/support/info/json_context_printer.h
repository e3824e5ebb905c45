#pragma once

#include <functional>
#include <string>

#include "platform/base/errors.h"
#include "platform/base/json.h"

namespace tresk::support {

/// Prints what a function gives at the moment of printing, as JSON, for a log line that is only
/// built when it is written.
template <class T>
class JsonContextPrinter {
 public:
  using Serializer = std::function<Json(const T&)>;

  JsonContextPrinter(std::function<T()> context, Serializer serializer)
      : context_(std::move(context)), serializer_(std::move(serializer)) {
    if (!context_) throw ArgumentNullError("context");
    if (!serializer_) throw ArgumentNullError("serializer");
  }

  std::string ToString() const { return serializer_(context_()).ToString(); }

 private:
  std::function<T()> context_;
  Serializer serializer_;
};

}  // namespace tresk::support
