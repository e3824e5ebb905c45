#pragma once

#include <string>
#include <utility>

#include "platform/base/errors.h"

namespace tresk::server {

/// Thrown by a handler to refuse a call: everything that the call did is undone, and the client
/// gets the status and the message. Any other error is the server's own fault, and is logged.
template <int kStatus>
class Refusal : public HttpError {
 public:
  explicit Refusal(std::string message) : HttpError(kStatus, std::move(message)) {}
};

using BadRequest = Refusal<400>;
using Unauthorized = Refusal<401>;
using Forbidden = Refusal<403>;
using NotFound = Refusal<404>;
using Conflict = Refusal<409>;
using TooLarge = Refusal<413>;
using HeadersTooLarge = Refusal<431>;

}  // namespace tresk::server
