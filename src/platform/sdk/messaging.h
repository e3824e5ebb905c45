#pragma once

#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"

namespace tresk::sdk {

struct PushMessage {
  std::string from;
  std::string collapseKey;
  std::string errorDescription;
  std::string messageType;
  std::string messageId;
  std::string error;
  OrderedMap<std::string, std::string> data;
};

enum class DependencyStatus { Available, Unavailable };
TRESK_ENUM_NAMES(DependencyStatus, Available, Unavailable);

/// Push messaging. Its stand-in is "messaging": the driver's "push" delivers a message, and the
/// setting "messaging.launchIntent" stands for the notification that started the app.
class IMessaging {
 public:
  virtual ~IMessaging() = default;

  virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
  /// The token comes later, through `TokenReceived`.
  virtual void RequestToken() = 0;
  virtual void Subscribe(const std::string& topic) = 0;
  virtual void Unsubscribe(const std::string& topic) = 0;
  /// The extras that the app was launched with, as a JSON object of texts; or empty.
  virtual std::string GetIntentJson() = 0;

  Event<const PushMessage&> MessageReceived;
  Event<const std::string&> TokenReceived;
};

IMessaging& Messaging();

}  // namespace tresk::sdk
