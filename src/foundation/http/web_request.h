#pragma once

#include <string>

#include "platform/base/errors.h"
#include "platform/base/http_message.h"
#include "platform/base/task.h"

namespace tresk {

class MotraWebRequestException : public HttpError {
 public:
  using HttpError::HttpError;
};

/// No answer came.
class NetworkErrorException : public MotraWebRequestException {
 public:
  explicit NetworkErrorException(const HttpResponse& response)
      : MotraWebRequestException(0, "a network error occurred: " + response.Error()) {}
};

/// The server answered with an error status.
class HttpErrorException : public MotraWebRequestException {
 public:
  explicit HttpErrorException(const HttpResponse& response)
      : MotraWebRequestException(
            response.status, "an HTTP error occurred: " + response.Error() + "\n" + response.body,
            response.body) {}

  int ResponseCode() const { return Status(); }
};

/// Gives the body of the response, or fails with one of the two errors above.
Task<std::string> SendWebRequestAsync(HttpRequest request);

}  // namespace tresk
