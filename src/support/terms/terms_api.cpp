/*
 * Sends the two requests of the consents service as form posts and reads their JSON answers. Both
 * go through Post, which encodes the fields, sends them and passes the response to Read. A caller
 * gets either a status or an empty optional, and cannot tell from it what went wrong.
 */
#include "support/terms/terms_api.h"

#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/device.h"
#include "platform/net/network.h"

namespace tresk::support {
namespace {

// The whole start-up waits for these requests.
constexpr double kTimeoutSeconds = 5;

using Form = List<std::pair<std::string_view, std::string>>;

// The device and the game lead each body, so a status request ends up as
// "id=...&game=...&lang=de". Values are escaped but field names are not, so a name must need no
// escaping.
std::string Encode(const Form& fields) {
  std::string body = Format("id={0}&game={1}", FormEscape(Device::UniqueId()),
                            FormEscape(Application::kIdentifier));
  for (const auto& [name, value] : fields) body += Format("&{0}={1}", name, FormEscape(value));
  return body;
}

// Empty after a network error, an HTTP error, an empty body or a body that cannot be parsed.
Optional<ConsentStatusResponse> Read(const HttpResponse& response) {
  Optional<ConsentStatusResponse> status;
  if (response.IsNetworkError()) {
    LogWarning("[TaC] Network Error: {0}", response.Error());
  } else if (response.IsHttpError()) {
    LogWarning("[TaC] HTTP Error: {0} {1}", response.status, response.Error());
  } else if (!response.body.empty()) {
    // The assignment comes after the parsing, so a parse that throws leaves the status empty.
    RunGuarded([&] { status = FromJson<ConsentStatusResponse>(response.body, JsonMode::Fields); });
  }
  return status;
}

TermsAPI::Answer Post(std::string url, const Form& fields) {
  return net::SendHttp({.method = "POST",
                        .url = std::move(url),
                        .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                        .body = Encode(fields),
                        .timeoutSeconds = kTimeoutSeconds})
      .Then(kNoOwner, [](const HttpResponse& response) { return Read(response); });
}

}  // namespace

// These names are the keys of the service's JSON; renaming one here stops its value from being
// read.
void ConsentStatus::Fields(Archive& field) {
  field("lastModified", lastModified);
  field("version", version);
  field("url", url);
  field("accepted", accepted);
}

void ConsentStatusResponse::Fields(Archive& field) {
  field("privacyPolicy", privacyPolicy);
  field("termsConditions", termsConditions);
}

TermsAPI::Answer TermsAPI::PostConsentStatus(const PostConsentStatusArgs& args) {
  // Here "lang" is a code such as "de", while PostConsent sends a name such as "German".
  return Post(Format("{0}/consent-status", args.endPoint), {{"lang", args.languageCode}});
}

TermsAPI::Answer TermsAPI::PostConsent(const PostConsentArgs& args) {
  return Post(Format("{0}/consents", args.endPoint), {{"lang", args.language},
                                                      {"legal.terms_conditions", args.termsUrl},
                                                      {"legal.privacy_policy", args.privacyUrl}});
}

}  // namespace tresk::support
