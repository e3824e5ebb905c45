#pragma once

#include <string>

#include "platform/base/errors.h"

namespace tresk::net {

/// The game server has refused a call, over HTTP or over the socket. The message is the server's.
class ApiResponseException : public HttpError {
 public:
  using HttpError::HttpError;

  int StatusCode() const { return Status(); }
};

/// No answer came: the server could not be reached, the connection broke, or the time ran out. The
/// server may still have done the call.
class ConnectionError : public Error {
 public:
  using Error::Error;
};

/// Whether the error, or one that it wraps, is a `ConnectionError`: a failure of this device's
/// connection rather than a refusal.
inline bool CausedByConnection(const ErrorPtr& error) {
  for (const ErrorPtr* cause = &error; *cause; cause = &(*cause)->Inner()) {
    if (cause->Is<ConnectionError>()) return true;
  }
  return false;
}

}  // namespace tresk::net
