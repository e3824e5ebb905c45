#pragma once

#include <string_view>

#include "platform/base/errors.h"

namespace tresk::cloud {

enum class TraceLevel { Off, Error, Warning, Info, Verbose };

/// Passes what a serializer has to say about its work on to the engine's log.
class MotraTraceWriter {
 public:
  static constexpr TraceLevel LevelFilter = TraceLevel::Verbose;

  static void Trace(TraceLevel level, std::string_view message, const ErrorPtr& ex = {});
};

}  // namespace tresk::cloud
