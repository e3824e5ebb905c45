/*
 * Sends a serializer's message to the log function that matches its level, with Verbose written as
 * info; Off drops the message, but a given exception is still logged.
 */
#include "cloud/serialization/motra_trace_writer.h"

#include "platform/base/log.h"

namespace tresk::cloud {

void MotraTraceWriter::Trace(TraceLevel level, std::string_view message, const ErrorPtr& ex) {
  constexpr const char* kLine = "[JsonWriter] - {0}";
  if (level == TraceLevel::Error) LogError(kLine, message);
  if (level == TraceLevel::Warning) LogWarning(kLine, message);
  if (level >= TraceLevel::Info) LogInfo(kLine, message);
  if (ex) LogInfo("{0}", ex.ToString());
}

}  // namespace tresk::cloud
