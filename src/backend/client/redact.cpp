#include "backend/client/redact.h"

#include <algorithm>

#include "platform/base/json.h"
#include "platform/base/text.h"

namespace tresk::backend {
namespace {

constexpr const char* kBlank = "<redacted>";

// Key endings. "tokens", the currency, is not among them; a device's id signs its player in.
constexpr std::string_view kSecrets[] = {"receipt",   "token",   "password", "secret",  "secretkey",
                                         "signature", "payload", "jwt",      "deviceid"};

bool IsSecret(std::string_view key) {
  const auto lowered = ToLower(key);
  return std::ranges::any_of(kSecrets, [&](auto secret) { return lowered.ends_with(secret); });
}

void RedactInPlace(Json& json) {
  if (json.IsString()) {
    json = Redact(json.AsString());
  } else if (json.IsArray()) {
    for (auto& item : json.EditItems()) RedactInPlace(item);
  } else if (json.IsObject()) {
    for (auto& [key, value] : json.EditMembers()) {
      if (IsSecret(key) && !value.IsBool() && !value.IsNumber()) value = kBlank;
      RedactInPlace(value);
    }
  }
}

/// Whether no key of the JSON can be secret: none of the words is in it, nor an escape that could
/// spell one. Most requests are so, and are shown without being read.
bool HoldsNoSecret(std::string_view payload) {
  if (payload.find("\\u") != std::string_view::npos) return false;
  const auto lowered = ToLower(payload);
  return std::ranges::none_of(
      kSecrets, [&](auto secret) { return lowered.find(secret) != std::string::npos; });
}

}  // namespace

std::string Redact(std::string_view payload) {
  if (!payload.starts_with('{') && !payload.starts_with('[')) return std::string(payload);
  if (HoldsNoSecret(payload)) return std::string(payload);
  auto json = Json::TryParse(payload);
  // There is no telling what is secret in JSON that cannot be read.
  if (!json) return kBlank;
  RedactInPlace(*json);
  return json->ToString();
}

}  // namespace tresk::backend
