/*
 * Holds the one provider shared by the whole process and hands out loggers that look it up late.
 * GetLogger only packs a name, or a type and tag, into a factory; the logger's first message runs
 * it, asks the provider installed at that moment, and passes the result through Safe.
 */
#include "foundation/logging/log_manager.h"

#include <atomic>
#include <mutex>

#include "foundation/logging/logger_decorators.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

// A logger may be first used, and so bound, on any thread.
struct Installed {
  Ref<ILoggerProvider> Provider() {
    // The lock covers only the copy of the reference, so the provider's own code runs outside it
    // and may call SetProvider without a deadlock.
    const std::scoped_lock lock(mutex);
    return provider ? provider : Ref<ILoggerProvider>(MakeRef<NoopLoggerProvider>());
  }

  std::mutex mutex;
  Ref<ILoggerProvider> provider;
  std::atomic<bool> catchLogCalls = true;
};

const Static<Installed> installed;

}  // namespace

Ref<ILogger> ILoggerProvider::GetLoggerFor(const std::type_info& type, const std::string& tag) {
  return GetLogger(Format("{0}/{1}", ShortTypeName(type), tag));
}

void LogManager::SetProvider(Ref<ILoggerProvider> provider) {
  const std::scoped_lock lock(installed->mutex);
  installed->provider = std::move(provider);
}

Ref<ILogger> LogManager::GetLogger(std::string name) {
  return MakeRef<LazyLogger>(LazyLogger::Factory(
      kNoOwner, [name] { return Safe(installed->Provider()->GetLogger(name)); }));
}

Ref<ILogger> LogManager::GetLogger(const std::type_info& type, std::string tag) {
  // Keeping a pointer is enough, since the object behind a typeid lasts until the program ends.
  return MakeRef<LazyLogger>(LazyLogger::Factory(kNoOwner, [type = &type, tag] {
    return Safe(installed->Provider()->GetLoggerFor(*type, tag));
  }));
}

Ref<ILogger> LogManager::Safe(Ref<ILogger> logger) {
  // Read when a logger binds, so a later SetCatchLogCalls leaves bound loggers as they are.
  if (!CatchLogCalls()) return logger;
  return MakeRef<SafeLogger>(std::move(logger));
}

bool LogManager::CatchLogCalls() { return installed->catchLogCalls; }

void LogManager::SetCatchLogCalls(bool catchLogCalls) { installed->catchLogCalls = catchLogCalls; }

}  // namespace tresk
