#pragma once

#include <string>
#include <typeinfo>

#include "platform/base/errors.h"
#include "platform/base/ref.h"
#include "platform/base/type_name.h"

namespace tresk::match {

/// A search, a challenge or an operation of a session has failed.
class MatchmakingException : public Error {
 public:
  using Error::Error;
  explicit MatchmakingException(const ErrorPtr& inner) : Error(inner.Message(), inner) {}
};

/// Something of a match is used after the match was left.
class ObjectDisposedError : public InvalidOperationError {
 public:
  explicit ObjectDisposedError(const std::type_info& type,
                               const std::string& message = "Cannot access a disposed object.")
      : InvalidOperationError(FullTypeName(type) + ": " + message) {}
};

template <class T>
Ref<T> Required(Ref<T> argument, const char* name) {
  if (!argument) throw ArgumentNullError(name);
  return argument;
}

}  // namespace tresk::match
