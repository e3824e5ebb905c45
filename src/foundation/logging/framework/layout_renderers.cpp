#include "foundation/logging/framework/layout_renderers.h"

#include "foundation/logging/framework/log_framework.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/profile.h"

namespace tresk {
namespace {

constexpr std::string_view kRoom = "currentRoom";
constexpr std::string_view kUser = "userId";

void SetSource(std::string_view name, Func<std::string()> source) {
  LogFramework::SetGlobal(name, [source] { return source ? source() : ""; });
}

void RegisterSource(std::string_view name, const char* fallback) {
  LogLayout::Register(name, [name, fallback](const LogEvent&) {
    const std::string text = LogFramework::Global(name);
    return text.empty() ? fallback : text;
  });
}

LogLayout::Renderer WhenNameStartsWith(LogLayout::Renderer inner, const LogOptions& options) {
  return [inner, prefix = options.Require("WhenNameStartsWith"),
          ignoreCase = options.Flag("IgnoreCase")](const LogEvent& event) {
    const std::string& name = event.loggerName;
    const bool matches = ignoreCase ? StartsWithIgnoreCase(name, prefix) : name.starts_with(prefix);
    LogFramework::WriteInternal(LogLevel::Debug,
                                Format("Render {0} == {2}, condition {1}", name, matches, prefix));
    return matches ? inner(event) : "";
  };
}

}  // namespace

void RegisterLayoutRenderers() {
  LogLayout::Register("persistentDataPath", [](const LogEvent&) { return Profile::Folder(); });
  LogLayout::RegisterWrapper("whenNameStartsWith", WhenNameStartsWith);
  RegisterSource(kRoom, "invalid-room");
  RegisterSource(kUser, "invalid-user");
}

void RoomLayoutRenderer::SetRoom(Func<std::string()> matchId) { SetSource(kRoom, matchId); }
void UserLayoutRenderer::SetUser(Func<std::string()> userId) { SetSource(kUser, userId); }

}  // namespace tresk
