#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/logging/framework/log_event.h"

namespace tresk {

/// How an event becomes a line: text with renderers in it, such as "${level} ${gdc:item=user}".
/// "message", "level", "logger", "longdate", "exception", "newline" and "gdc" are built in.
class LogLayout {
 public:
  /// May be called on whichever thread logs.
  using Renderer = std::function<std::string(const LogEvent&)>;
  using Wrapper = std::function<Renderer(Renderer inner, const LogOptions&)>;

  static void Register(std::string_view name, Renderer renderer);
  /// A wrapper is written around a layout, "${name:inner=${message}:name=x}", or as an option of
  /// another renderer, "${message:name=x}".
  static void RegisterWrapper(std::string_view name, Wrapper wrapper);

  /// Throws `LogConfigurationError` for an unknown renderer or an unclosed one.
  explicit LogLayout(std::string_view text);

  std::string operator()(const LogEvent& event) const;

 private:
  std::vector<Renderer> pieces_;
};

}  // namespace tresk
