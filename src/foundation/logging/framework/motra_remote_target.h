#pragma once

#include "foundation/logging/framework/log_target.h"
#include "platform/base/task.h"

namespace tresk {

/// The target types "MotraWebRequest" and "MotraWWW": posts each batch of lines to `Url`, from the
/// main thread. A batch that still fails after the last attempt is dropped.
class MotraRemoteTarget : public LogTarget {
 public:
  static void Register();

  explicit MotraRemoteTarget(const LogOptions& options);

  void Write(std::span<const LogEvent> events) override;
  /// The seconds of game time between this attempt and the next.
  float DelayForAttempt(int attempt) const;

 private:
  Task<> SendWithRetry(std::string renderedBatch);
  Task<> Send(std::string renderedBatch);

  const std::string url_;
  const std::string contentType_;
  const bool writeLogSent_;
  const int retryAttempts_;  // in all
  const double retryDelay_;
  const bool exponentialDelay_;
  const bool appendNewLine_;
  const bool addDateHeader_;
};

}  // namespace tresk
