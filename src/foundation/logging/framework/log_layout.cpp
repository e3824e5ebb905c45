/*
 * Turns a layout text into a list of functions, one for each literal stretch and each "${...}",
 * and runs them in order to make a line. Names, options and wrappers are resolved while the layout
 * is built, so whatever is registered later does not reach existing layouts; only the value behind
 * "gdc" is looked up for each line. An option's value may be a layout itself, and counting braces
 * keeps its colons and closing braces from ending the outer renderer.
 */
#include "foundation/logging/framework/log_layout.h"

#include "foundation/logging/framework/log_framework.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

using Renderer = LogLayout::Renderer;
using Renderers = OrderedMap<std::string, Renderer>;

const Static<Renderers> renderers([] {
  return Renderers{
      {"message", [](const LogEvent& event) { return event.message; }},
      {"level", [](const LogEvent& event) { return EnumName(event.level); }},
      {"logger", [](const LogEvent& event) { return event.loggerName; }},
      {"longdate", [](const LogEvent& e) { return e.time.ToString("yyyy-MM-dd HH:mm:ss.ffff"); }},
      {"exception", [](const LogEvent& event) { return event.error.ToString(); }},
      {"newline", [](const LogEvent&) { return "\n"; }}};
});

const Static<OrderedMap<std::string, LogLayout::Wrapper>> wrappers;

/// The first `symbol` that is not inside a nested renderer, or the end.
std::size_t FindOutsideBraces(std::string_view text, char symbol) {
  std::size_t position = 0;
  // Searching "inner=${a:b=c}:x=1" for ':' skips the one at 9, where the depth is 1, and returns
  // 14. The symbol is tested before the depth changes, so a search for '}' stops at the brace that
  // closes the outer renderer.
  for (int depth = 0; position < text.size() && (depth > 0 || text[position] != symbol);
       ++position) {
    depth += (text[position] == '{') - (text[position] == '}');
  }
  return position;
}

LogOptions ReadOptions(std::string_view text) {
  LogOptions options;
  while (text.starts_with(':')) {
    const std::string_view option = text.substr(1, FindOutsideBraces(text.substr(1), ':'));
    // Only the first '=' splits, so the value may contain others, as in "inner=${gdc:item=user}".
    const auto equals = option.find('=');
    if (equals == option.npos) {
      throw LogConfigurationError(Format("The option '{0}' has no value", option));
    }
    options.Set(option.substr(0, equals), std::string(option.substr(equals + 1)));
    text.remove_prefix(option.size() + 1);
  }
  return options;
}

Renderer Unwrapped(const std::string& name, const LogOptions& options) {
  // A wrapper used as a renderer has no text of its own and starts from its "inner" layout, which
  // is empty if the option is absent. Wrappers are looked up first, so one hides a renderer of the
  // same name.
  if (wrappers->Contains(name)) return LogLayout(options.Text("inner"));
  if (const Renderer* renderer = renderers->Find(name)) return *renderer;
  if (name != "gdc") throw LogConfigurationError(Format("Unknown layout renderer '{0}'", name));
  return [item = options.Require("item")](const LogEvent&) { return LogFramework::Global(item); };
}

Renderer ReadRenderer(std::string_view text) {
  const auto nameEnd = FindOutsideBraces(text, ':');
  const std::string name = ToLower(text.substr(0, nameEnd));
  const LogOptions options = ReadOptions(text.substr(nameEnd));
  Renderer renderer = Unwrapped(name, options);
  // Each wrapper encloses the result of those before it, in the order of the `wrappers` map and
  // not that of the options in the text.
  for (const auto& [wrapperName, wrap] : *wrappers) {
    if (wrapperName == name || options.Has(wrapperName)) renderer = wrap(renderer, options);
  }
  return renderer;
}

}  // namespace

void LogLayout::Register(std::string_view name, Renderer renderer) {
  renderers->Set(ToLower(name), std::move(renderer));
}

void LogLayout::RegisterWrapper(std::string_view name, Wrapper wrapper) {
  wrappers->Set(ToLower(name), std::move(wrapper));
}

LogLayout::LogLayout(std::string_view text) {
  while (true) {
    const auto start = text.find("${");
    // Without a further "${", `start` is npos and this takes all the rest: "a${level}b" becomes
    // the pieces "a", the level and "b".
    pieces_.push_back([literal = std::string(text.substr(0, start))](auto&) { return literal; });
    if (start == text.npos) return;
    text.remove_prefix(start + 2);
    const auto end = FindOutsideBraces(text, '}');
    if (end == text.size()) throw LogConfigurationError("A layout renderer is not closed");
    pieces_.push_back(ReadRenderer(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
}

std::string LogLayout::operator()(const LogEvent& event) const {
  std::string line;
  for (const Renderer& piece : pieces_) line += piece(event);
  return line;
}

}  // namespace tresk
