#pragma once

#include <memory>
#include <span>
#include <string>

#include "foundation/logging/framework/log_layout.h"
#include "platform/base/ref.h"

namespace tresk {

/// Where lines go. It is made from the attributes of its element in the configuration, and may be
/// written to from any thread.
class LogTarget : public RefCounted {
 public:
  explicit LogTarget(const LogOptions& options);

  const std::string& Name() const { return name_; }
  virtual void Write(std::span<const LogEvent> events) = 0;

 protected:
  std::string Render(const LogEvent& event) const { return layout_(event); }

 private:
  std::string name_;
  LogLayout layout_;
};

/// The target type "File". When `fileName` (a layout) has `archiveAboveSize` bytes it is set aside,
/// and only `maxArchiveFiles` of those are kept, so the log's size is bounded.
class FileTarget : public LogTarget {
 public:
  explicit FileTarget(const LogOptions& options);
  ~FileTarget() override;

  void Write(std::span<const LogEvent> events) override;

 private:
  struct File;
  std::unique_ptr<File> file_;
};

}  // namespace tresk
