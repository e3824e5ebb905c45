#pragma once

#include "platform/base/errors.h"

namespace tresk {

/// What work still under way meets once the game has put away what it ran on, as it ends or starts
/// again in place: the end of its run, not a fault, so `LogException` logs it at debug level only.
/// It logs and reports as a call-off, "CancelledError: ...".
class RunEndedError : public CancelledError {
 public:
  using CancelledError::CancelledError;

  std::string TypeName() const override { return "CancelledError"; }
};

}  // namespace tresk
