/*
 * Names the fields of the call made when the app opens: the request describes the device, the
 * language and the acquisition source, and the answer brings the user, the version check, events,
 * club and audiences together.
 */
#include "cloud/records/open_app_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void KorvexOpenappRequest::Fields(Archive& field) {
  field("language", language);
  field("appVersion", appVersion);
  field("acquisitionChannel", acquisitionChannel);
  field("acquisitionCampaign", acquisitionCampaign);
  field("timezone", timezone);
  field("country", country);
  field("deviceId", deviceId);
  field("devicePlatform", devicePlatform);
  field("deviceModel", deviceModel);
}

// The strings are the names in the archive: a member can be renamed freely, but a changed string
// no longer finds its value.
void KorvexOpenappResponse::Fields(Archive& field) {
  field("confirm", confirm);
  field("user", user);
  field("version", version);
  field("versionCheck", versionCheck);
  field("unifiedSpecialEvents", unifiedSpecialEvents);
  field("emojiDeck", emojiDeck);
  field("notificationsHooks", notificationsHooks);
  field("club", club);
  field("variants", variants);
  field("audiences", audiences);
  field("userBan", userBan);
  field("milestones", milestones);
  field("lastAccessUserId", lastAccessUserId);
  field("lastAccessNetwork", lastAccessNetwork);
}

}  // namespace tresk::cloud
