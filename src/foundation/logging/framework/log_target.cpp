/*
 * Takes a target's name and layout from its options, and writes lines to a file of limited size
 * through spdlog's rotating sink. The sink is of spdlog's single-threaded kind, so the mutex in
 * File is what lets several threads write.
 */
#include "foundation/logging/framework/log_target.h"

#include <spdlog/sinks/rotating_file_sink.h>

#include <mutex>

#include "platform/base/files.h"
#include "platform/base/saturate.h"

namespace tresk {
namespace {

constexpr int kDefaultMaxSize = 1 << 20;

}  // namespace

LogTarget::LogTarget(const LogOptions& options)
    : name_(options.Require("name")),
      layout_(options.Text("layout", "${longdate}|${level}|${logger}|${message}")) {}

struct FileTarget::File {
  /// Opens the file at the first line, so a quiet run leaves none, and again when it has been
  /// taken away to be uploaded.
  spdlog::sinks::sink& Sink() {
    if (!sink || !FileExists(path)) {
      sink = std::make_unique<spdlog::sinks::rotating_file_sink_st>(path, maxSize, maxArchives);
      // The layout has already made the whole line, so spdlog adds nothing but the line ending.
      sink->set_pattern("%v");
    }
    return *sink;
  }

  std::string path;
  std::size_t maxSize;
  std::size_t maxArchives;
  std::mutex mutex;
  std::unique_ptr<spdlog::sinks::sink> sink;
};

// The file name is rendered once, here, from a default event, so a "${longdate}" in it is the time
// of construction.
FileTarget::FileTarget(const LogOptions& options)
    : LogTarget(options),
      file_(new File{
          .path = LogLayout(options.Require("fileName"))({}),
          .maxSize =
              SaturateToInt<std::size_t>(options.Number("archiveAboveSize", kDefaultMaxSize)),
          .maxArchives = SaturateToInt<std::size_t>(options.Number("maxArchiveFiles", 1))}) {}

FileTarget::~FileTarget() = default;

void FileTarget::Write(std::span<const LogEvent> events) {
  for (const LogEvent& event : events) {
    // Rendered before locking, because a property in the layout may itself log to this file and
    // the mutex is not recursive.
    const std::string line = Render(event);
    const std::scoped_lock lock(file_->mutex);
    auto& sink = file_->Sink();
    sink.log({Name(), spdlog::level::info, line});
    sink.flush();
  }
}

}  // namespace tresk
