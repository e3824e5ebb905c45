#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/http_message.h"

namespace tresk::analytics {

/// Builds the request that stores one object in the storage at the setting "storage.domain", signed
/// with signature version 4. Wrong keys show only in the storage's answer.
class AwsHelper {
 public:
  /// The settings that hold the key pair. Nothing that ships has them.
  static constexpr std::string_view kAccessKeySetting = "storage.accessKey";
  static constexpr std::string_view kSecretKeySetting = "storage.secretKey";

  AwsHelper(std::string awsSecretKey, std::string awsAccessKey, std::string service,
            std::string region = {});

  /// `acl` is "private" or "public-read".
  HttpRequest GetRequest(const std::string& bucket, const std::string& key, std::string data,
                         const std::string& acl);

  /// The public address of the object of the last request.
  std::string Link;

 private:
  std::string GetStringToSign(DateTime requestDate, const std::string& canonicalRequest) const;
  std::string GetSigningKey(DateTime requestDate) const;
  std::string GetAuthorization(DateTime requestDate, const std::string& canonicalRequest) const;

  std::string awsSecretKey;
  std::string awsAccessKey;
  std::string service;
  std::string region;
};

}  // namespace tresk::analytics
