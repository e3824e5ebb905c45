/*
 * Derives a sign-in identity from the settings and the device's id. The constructor settles the
 * account and the name; the user id and the tokens are then worked out from the account on each
 * call, and the name only appears in the dialog and to callers.
 */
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

// An account of the stand-in has a name of its own, the same one every time for one account.
constexpr std::string_view kNames[] = {
    "Giulia Conti", "Marco Ferri",    "Sara Galli",    "Luca Moretti",  "Elena Rizzo",
    "Paolo Greco",  "Chiara Bruno",   "Davide Costa",  "Anna Lombardi", "Matteo Ricci",
    "Laura Marino", "Stefano Fabbri", "Marta Colombo", "Andrea Villa",  "Silvia Gatti"};

std::string NameOf(const std::string& service, const std::string& account) {
  const std::string digest = Sha256(service + "/" + account);
  // The cast reads the byte as 0 to 255 whether or not char is signed. With fifteen names, a first
  // byte of 32 picks index 2. Adding or reordering names changes who existing accounts appear to
  // be.
  const auto pick = static_cast<unsigned char>(digest.front()) % std::size(kNames);
  return std::string(kNames[pick]);
}

}  // namespace

// The order of the members in the class matters: account_ is declared first and so is set first,
// and the default name is made from it.
LocalIdentity::LocalIdentity(const std::string& service)
    : account_(Settings::Get(service + ".account", Device::UniqueId())),
      name_(Settings::Get(service + ".name", NameOf(service, account_))) {}

std::string LocalIdentity::UserId() const {
  return ToHex(Sha256(account_)).substr(0, kUserIdLength);
}

std::string LocalIdentity::NewToken() const {
  // The token is the account, a colon and the expiry in Unix seconds. Sixty days are 5184000
  // seconds, so account "abc" at time 1000000 gets "abc:6184000".
  return Format("{0}:{1}", account_, (DateTime::UtcNow() + kTokenLife).ToUnixSeconds());
}

DialogTexts LocalIdentity::SignInDialog() const {
  return {Localization::Text("SignIn_Title"), Localization::Text("SignIn_Message", name_),
          Localization::Text("SignIn_Accept"), Localization::Text("SignIn_Decline")};
}

}  // namespace tresk::sdk
