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

/// Whether the text may end a key with the secret word: whether the word stands before a closing
/// quote, or before an escaped one, as in JSON written into a string of JSON.
bool MayEndAKey(std::string_view text, std::string_view secret) {
  for (auto at = text.find(secret); at != std::string_view::npos; at = text.find(secret, at + 1)) {
    const auto after = text.find_first_not_of('\\', at + secret.size());
    if (after == std::string_view::npos || text[after] == '"') return true;
  }
  return false;
}

/// Whether no key of the JSON can be secret: none of the words ends a quoted text in it, and no
/// escape could spell one. Most requests are so, and are shown without being read.
bool HoldsNoSecret(std::string_view payload) {
  if (payload.find("\\u") != std::string_view::npos) return false;
  std::string lowered(payload);
  if (std::ranges::all_of(lowered, [](unsigned char c) { return c < 0x80; })) {
    for (char& c : lowered) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  } else {
    lowered = ToLower(payload);
  }
  return std::ranges::none_of(kSecrets, [&](auto secret) { return MayEndAKey(lowered, secret); });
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
