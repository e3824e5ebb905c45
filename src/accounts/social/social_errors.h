#pragma once

#include <string>

#include "platform/base/errors.h"

namespace tresk::accounts {

/// The social network could not be started on this device.
class SocialInitException : public Error {
 public:
  using Error::Error;
};

/// The message is the network's own.
class SocialOperationException : public Error {
 public:
  SocialOperationException(std::string operation, std::string message)
      : Error(std::move(message)), Operation(std::move(operation)) {}

  std::string Operation;
};

}  // namespace tresk::accounts
