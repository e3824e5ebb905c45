/*
 * Raises an event if it has subscribers, and otherwise logs a warning that describes the lost
 * arguments.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {

/// Raises the event, or warns that nobody would hear it. The tag, if any, opens the warning.
template <class... Params, class... Args>
  requires(sizeof...(Args) <= 2)
void InvokeNotifyIfLost(const Event<Params...>& event, std::string_view tag, const Args&... args) {
  // Indexed by the number of arguments, which is why the template accepts no more than two.
  constexpr std::string_view kWarnings[] = {
      "{0}Event fired without any listeners.",
      "{0}Event fired without any listeners. Arg: {1}",
      "{0}Event fired without any listeners. Arg1: {1}, arg2: {2}",
  };
  if (event.HasSubscribers()) return event.Raise(args...);

  // A collection is described by its size, to keep the warning short. Without arguments nothing
  // calls this, hence the attribute.
  [[maybe_unused]] const auto describe = []<class T>(const T& arg) {
    if constexpr (requires { arg.Count(); }) {
      return Format("{0} items", arg.Count());
    } else {
      return ToText(arg);
    }
  };
  const auto prefix = tag.empty() ? std::string() : Format("[{0}]: ", tag);
  LogWarning(kWarnings[sizeof...(Args)], prefix, describe(args)...);
}

}  // namespace tresk::multiplayer
