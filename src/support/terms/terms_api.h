#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/task.h"

// The client of the legal-consents service. Its requests never fail: one that went wrong, or took
// too long, is logged and gives no response.
namespace tresk::support {

struct ConsentStatus {
  void Fields(Archive& field);

  std::string lastModified;
  std::string version;
  /// Where the current document is published.
  std::string url;
  /// By this device.
  bool accepted = false;
};

struct ConsentStatusResponse {
  void Fields(Archive& field);

  ConsentStatus privacyPolicy;
  ConsentStatus termsConditions;
};

struct PostConsentStatusArgs {
  std::string endPoint;
  std::string languageCode;
};

struct PostConsentArgs {
  std::string endPoint;
  /// The English name of the language that the player read.
  std::string language;
  std::string termsUrl;
  std::string privacyUrl;
};

class TermsAPI {
 public:
  using Answer = Task<Optional<ConsentStatusResponse>>;

  static Answer PostConsentStatus(const PostConsentStatusArgs& args);
  /// Records that this device accepts both documents.
  static Answer PostConsent(const PostConsentArgs& args);
};

}  // namespace tresk::support
