#include "platform/sdk/local_identity.h"

#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"

namespace tresk::sdk {
namespace {

constexpr size_t kUserIdLength = 16;
constexpr TimeSpan kTokenLife = TimeSpan::FromDays(60);

}  // namespace

LocalIdentity::LocalIdentity(const std::string& service)
    : account_(Settings::Get(service + ".account", Device::UniqueId())),
      name_(Settings::Get(service + ".name", Device::Name())) {}

std::string LocalIdentity::UserId() const {
  return ToHex(Sha256(account_)).substr(0, kUserIdLength);
}

std::string LocalIdentity::NewToken() const {
  return Format("{0}:{1}", account_, (DateTime::UtcNow() + kTokenLife).ToUnixSeconds());
}

DialogTexts LocalIdentity::SignInDialog() const {
  return {Localization::Text("SignIn_Title"), Localization::Text("SignIn_Message", name_),
          Localization::Text("SignIn_Accept"), Localization::Text("SignIn_Decline")};
}

}  // namespace tresk::sdk
