/*
 * Turns type names into notification kinds, writes a notification out as text, and gives the dummy
 * push classes their answers, which log or succeed without reaching a service.
 */
#include "support/push/contracts.h"

#include "platform/base/log.h"

namespace tresk::support {

NotificationDataType NotificationData::ParseType(std::string_view name) {
  const auto type = TryParseEnum<NotificationDataType>(name);
  // An unknown name is no failure: it is logged and becomes NONE, so callers need no error path.
  if (!type) LogInfo("Can't parse {0} in  NotificationData", name);
  return type.ValueOr(NotificationDataType::NONE);
}

std::string NotificationData::ToString() const {
  return Format(
      "[NotificationData: Title={0}, Message={1}, Data={2}, Type={3},ID={4},Campaign={5} ]", Title,
      Message, Data, Type, NotificationID, Campaign);
}

Promise<std::string> DummyNotificationService::RegisterDevice() {
  co_return "DummyNotificationService register done";
}

void DummyNotificationPlugin::Register(const std::string&) {
  LogDebug("DummyNotificationPlugin Register");
}

void DummyNotificationPlugin::Unregister() { LogDebug("DummyNotificationPlugin Unregister"); }

Promise<std::string> DummyNotificationPlugin::Subscribe(const std::string& topic) {
  LogDebug("DummyNotificationPlugin Subscribe {0}", topic);
  // Fulfilled at once with the topic itself, where the Firebase adapter gives an empty string.
  return Promise<std::string>::Fulfilled(topic);
}

void DummyNotificationPlugin::Unsubscribe(const std::string& topic) {
  LogDebug("DummyNotificationPlugin Unsubscribe {0}", topic);
}

}  // namespace tresk::support
