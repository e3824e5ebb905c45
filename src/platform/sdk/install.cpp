#include "platform/sdk/install.h"

#include "platform/base/archive.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/clipboard.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/messaging.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr std::pair<std::string_view, Reply> kReplies[] = {
    {"usual", Reply::Usual},
    {"succeed", Reply::Succeed},
    {"fail", Reply::Fail},
    {"silent", Reply::Silent},
};

Json Script(Driver&, const std::string& arguments) {
  const List<std::string> words = Split(arguments, ' ', EmptyParts::Drop);
  for (const auto& [name, reply] : kReplies) {
    // Exactly two words are needed: "share fail" scripts the share sheet to fail, while "share" or
    // "share maybe" matches no row and ends in the error below. The service's name itself is not
    // checked here.
    if (words.Count() != 2 || words[1] != name) continue;
    StandIn(words[0]).Script(reply);
    return {};
  }
  throw ArgumentError("Give a service, then usual, succeed, fail or silent");
}

Json ListCalls(Driver&, const std::string& service) {
  Json calls = Json::Array();
  for (const auto& call : StandIn(service).Calls()) calls.Add(call);
  return Json::Object({{"calls", calls}});
}

Json ReadOrSetClipboard(Driver&, const std::string& text) {
  // Empty text only reads. The answer is read back after any write, so it shows what the clipboard
  // now holds.
  if (!text.empty()) Clipboard::SetText(text);
  return Json::Object({{"text", Clipboard::Text()}});
}

Json Push(Driver&, const std::string& payload) {
  // This is the event that a tapped reminder banner raises too, so both reach the game by the same
  // path. Taking the type from PushMessage keeps the parsing in step with the field.
  Messaging().MessageReceived.Raise({.data = FromJson<decltype(PushMessage::data)>(payload)});
  return {};
}

}  // namespace

void Install(AppBuilder& app) {
  app.AddServiceObject("ReminderTray", [](Node node) { node.Add<ReminderTray>(); });
  app.Add(DriverCommand{"push", "JSON: delivers a push notification with that data", Push});
  app.Add(DriverCommand{"sdk", "SERVICE usual|succeed|fail|silent: scripts a stand-in", Script});
  app.Add(DriverCommand{"sdk-calls", "SERVICE: what its stand-in was asked", ListCalls});
  app.Add(DriverCommand{"clipboard", "[TEXT]: reads or sets the clipboard", ReadOrSetClipboard});
}

}  // namespace tresk::sdk
