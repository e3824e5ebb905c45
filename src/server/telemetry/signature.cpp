/*
 * Checks an upload by computing the credentials that a correctly signed PUT would carry and
 * comparing them with the ones sent.
 */
#include "server/telemetry/signature.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "server/core/refusals.h"

namespace tresk::server {
namespace {

constexpr const char* kAlgorithm = "AWS4-HMAC-SHA256";
constexpr const char* kSignedHeaders = "host;x-amz-acl;x-amz-content-sha256;x-amz-date";
constexpr double kMaxSkewMinutes = 15;

std::string CanonicalRequest(const RestRequest& request, const std::string& host,
                             const std::string& path) {
  // The empty line after the path is the query string, so a request signed with a query does not
  // match. The headers follow in the sorted order that the scheme demands.
  std::string text = "PUT\n" + path + "\n\n";
  for (const auto& name : Split(kSignedHeaders, ';')) {
    text += name + ":" + (name == "host" ? host : request.headers.Get(name)) + "\n";
  }
  // Hashes the body that arrived rather than trusting the hash header, so a changed body changes
  // the signature.
  return text + "\n" + kSignedHeaders + "\n" + ToHex(Sha256(request.body));
}

}  // namespace

void CheckUploadSignature(const RestRequest& request, const std::string& host,
                          const std::string& path, const StorageKeys& keys, DateTime now) {
  if (keys.secretKey.empty()) throw Forbidden("The storage has no keys");

  const std::string time = request.headers.Get("x-amz-date");
  const auto signedAt = DateTime::TryParseExact(time, "yyyyMMdd'T'HHmmss'Z'");
  // The limit holds in both directions, and exactly 15 minutes still passes. The strict parse also
  // guarantees the eight date characters that the scope takes from this text.
  if (!signedAt || std::abs((now - *signedAt).TotalMinutes()) > kMaxSkewMinutes) {
    throw Forbidden("The time of the request is too far from the server's");
  }

  const std::string scope = time.substr(0, 8) + "/us-west-2/s3/aws4_request";
  std::string key = "AWS4" + keys.secretKey;
  // Each result is the key for the next part, so the order of date, region, service and terminator
  // matters.
  for (const auto& part : Split(scope, '/')) key = HmacSha256(key, part);
  const std::string digest = ToHex(Sha256(CanonicalRequest(request, host, path)));
  const std::string signature =
      ToHex(HmacSha256(key, Format("{0}\n{1}\n{2}\n{3}", kAlgorithm, time, scope, digest)));
  const std::string expected = Format("Credential={0}/{1},SignedHeaders={2},Signature={3}",
                                      keys.accessKey, scope, kSignedHeaders, signature);
  if (!SecretsEqual(request.Credentials(kAlgorithm), expected))
    throw Forbidden("The signature does not match");
}

}  // namespace tresk::server
