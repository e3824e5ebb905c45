/*
 * Names the fields of the notification status records and writes the expiry as text.
 */
#include "cloud/records/notification_status.h"

namespace tresk::cloud {
namespace {

// The quoted 'Z' is plain text and converts nothing, so the time must already be in UTC.
constexpr std::string_view kExpiryFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

}  // namespace

void Notification_SetStatusRequest::Fields(Archive& field) {
  field("notificationId", notificationId);
  std::string text = ExpiryText(expiry);
  field("expiry", text);
}

std::string ExpiryText(DateTime expiry) { return expiry.ToString(kExpiryFormat); }

void NotificationStatus::Fields(Archive& field) {
  field("id", id);
  field("read", read);
  field("deleted", deleted);
  field("claimed", claimed);
}

}  // namespace tresk::cloud
