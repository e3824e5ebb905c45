/*
 * Sends one picture to the cloud storage and gives back its link. Upload signs the way in with the
 * settings read at construction, takes a fresh key from NewKey, awaits the response and logs it,
 * then throws or returns the link that the storage helper holds.
 */
#include "support/help_desk/attachment_uploader.h"

#include "analytics/remote_log/aws_helper.h"
#include "cloud/i_user_manager.h"
#include "foundation/time/now_provider.h"
#include "platform/base/guid.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::support {

// The settings are read once, here, so a change to them reaches only an uploader made later.
TreskAttachmentUploader::TreskAttachmentUploader(Handle<cloud::IUserManager> userManager,
                                                 Handle<INowProvider> nowProvider)
    : secret(Settings::Get(analytics::AwsHelper::kSecretKeySetting, "")),
      accessKey(Settings::Get(analytics::AwsHelper::kAccessKeySetting, "")),
      bucket(Settings::Get("helpDesk.bucket", "")),
      prefix(Settings::Get("helpDesk.prefix", "tresk2/prod")),
      userManager_(std::move(userManager)),
      nowProvider_(std::move(nowProvider)) {}

// The day is taken in UTC, so the key does not depend on the device's time zone, and the new GUID
// keeps two pictures of the same day apart. Each call therefore gives another key. Without a user
// the id part is empty.
std::string TreskAttachmentUploader::NewKey() const {
  const auto user = userManager_->CurrentUser();
  const DateTime today = nowProvider_ ? nowProvider_->UtcNow() : DateTime::UtcNow();
  return Format("{0}/{1}/{2}/{3}.jpg", prefix, user ? user->UserId : std::string(),
                today.ToUniversalTime().ToString("yyyyMMdd"), Guid::NewGuid().ToString());
}

Promise<std::string> TreskAttachmentUploader::Upload(AttachmentInfo info) {
  analytics::AwsHelper storage(secret, accessKey, service, region);
  HttpRequest request = storage.GetRequest(bucket, NewKey(), std::move(info.Data), "public-read");
  const HttpResponse response = co_await net::Network::Get().Send(std::move(request), "Storage");
  LogDebug("[HelpDesk] RESPONSE CODE {0}", response.status);
  Json headers = Json::Object();
  for (const auto& [name, value] : response.headers) headers.Set(name, value);
  LogDebug("[HelpDesk] RESPONSE Headers {0}", headers.ToString());
  LogDebug("[HelpDesk] RESPONSE Text {0}", response.body);
  // The two failures stay distinct for the caller: a network error becomes an IoError, and an
  // answer that is not a success becomes an HttpError with its status.
  if (response.IsNetworkError()) {
    LogError("[HelpDesk] {0}", response.Error());
    throw IoError(Format("The picture was not stored: {0}", response.Error()));
  }
  if (!response.IsSuccess()) {
    throw HttpError(response.status,
                    Format("The storage refused the picture: {0}", response.status));
  }
  LogDebug("[HelpDesk] uploaded image link: {0}", storage.Link);
  co_return storage.Link;
}

}  // namespace tresk::support
