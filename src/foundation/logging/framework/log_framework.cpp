/*
 * Routes log events to targets by the rules of a shared configuration that is not changed once it
 * is installed. Readers copy the pointer to it under the lock and then work without the lock,
 * while a change builds a whole new configuration and swaps it in. Write asks TargetsFor where an
 * event goes; a target that throws is reported through WriteInternal, which bypasses the rules and
 * swallows its own failures.
 */
#include "foundation/logging/framework/log_framework.h"

#include <fnmatch.h>

#include <mutex>

#include "platform/base/format.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

// The lock is never held while a target or a property runs, since those may log.
struct State {
  std::mutex mutex;
  std::shared_ptr<const LogConfiguration> configuration = std::make_shared<LogConfiguration>();
  OrderedMap<std::string, std::function<std::string()>> globals;
};

const Static<State> state;

std::shared_ptr<const LogConfiguration> Current() {
  const std::scoped_lock lock(state->mutex);
  return state->configuration;
}

List<Ref<LogTarget>> TargetsFor(std::string_view loggerName, LogLevel level) {
  const auto configuration = Current();
  List<Ref<LogTarget>> targets;
  // Rules are tried in the order in which they were added. With a final rule for "a*" ahead of one
  // for "*", the logger "ab" reaches only the first rule's targets and "b" only the second's.
  for (const LogRule& rule : configuration->rules) {
    if (!rule.Applies(loggerName, level)) continue;
    for (const std::string& name : rule.targetNames) targets.Add(configuration->targets.At(name));
    if (rule.isFinal) break;
  }
  // Several rules may name the same target, which would otherwise write the event more than once.
  return targets.Distinct();
}

}  // namespace

bool LogRule::Applies(std::string_view loggerName, LogLevel level) const {
  // Both ends of the range count. FNM_NOESCAPE makes a backslash in the pattern an ordinary
  // character.
  return level >= minLevel && level <= maxLevel &&
         fnmatch(loggerNamePattern.c_str(), std::string(loggerName).c_str(), FNM_NOESCAPE) == 0;
}

void LogConfiguration::AddRule(LogRule rule) {
  for (const std::string& name : rule.targetNames) {
    if (!targets.Contains(name)) throw LogConfigurationError(Format("Unknown target '{0}'", name));
  }
  rules.Add(std::move(rule));
}

void LogFramework::SetConfiguration(LogConfiguration configuration) {
  auto replacement = std::make_shared<const LogConfiguration>(std::move(configuration));
  const std::scoped_lock lock(state->mutex);
  // The swap leaves the old configuration in `replacement`, which is declared before the lock and
  // so is destroyed after the unlock, along with any targets that only it still held.
  state->configuration.swap(replacement);
}

void LogFramework::AddRule(LogRule rule) {
  // Works on a copy, since other threads may be reading the current one. Copying and installing
  // are separate steps, so changes have to come from one thread.
  LogConfiguration configuration = *Current();
  configuration.AddRule(std::move(rule));
  SetConfiguration(std::move(configuration));
}

bool LogFramework::IsEnabled(std::string_view loggerName, LogLevel level) {
  return !TargetsFor(loggerName, level).IsEmpty();
}

void LogFramework::Write(const LogEvent& event) {
  for (const auto& target : TargetsFor(event.loggerName, event.level)) {
    try {
      target->Write({&event, 1});
    } catch (const std::exception&) {
      WriteInternal(LogLevel::Error, Format("{0} failed", target->Name()), ErrorPtr::Current());
    }
  }
}

void LogFramework::WriteInternal(LogLevel level, std::string message, ErrorPtr error) try {
  const auto configuration = Current();
  if (!configuration->internalTarget || level < configuration->internalLevel) return;
  const LogEvent event{.level = level, .message = std::move(message), .error = std::move(error)};
  configuration->internalTarget->Write({&event, 1});
} catch (const std::exception&) {
  // There is nowhere left to report it.
}

void LogFramework::SetGlobal(std::string_view key, std::function<std::string()> text) {
  const std::scoped_lock lock(state->mutex);
  state->globals.Set(key, std::move(text));
}

std::string LogFramework::Global(std::string_view key) {
  std::unique_lock lock(state->mutex);
  // This is a copy, so the function stays alive even if SetGlobal replaces it after the unlock.
  const auto text = state->globals.GetOr(key);
  lock.unlock();
  return text ? text() : "";
}

}  // namespace tresk
