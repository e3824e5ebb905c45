/*
 * Builds a signed PUT request for one object. GetRequest hashes the body, writes the request in
 * canonical form and passes it to GetAuthorization, which signs a digest of it with a key derived
 * from the secret. The storage repeats the same computation, so path, headers, time and body must
 * be sent exactly as they were signed. A request changes only `Link`; the keys, service and region
 * stay as constructed.
 */
#include "analytics/remote_log/aws_helper.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/settings.h"

namespace tresk::analytics {
namespace {

// Lower-case and in alphabetical order, as the signature scheme demands. The list must name the
// same headers, in the same order, as GetCanonicalHeaders.
constexpr const char* kSignedHeaders = "host;x-amz-acl;x-amz-content-sha256;x-amz-date";
constexpr const char* kTerminator = "aws4_request";

std::string RequestDay(DateTime date) { return date.ToString("yyyyMMdd"); }

std::string RequestTime(DateTime date) { return date.ToString("yyyyMMddTHHmmssZ"); }

std::string GetCanonicalHeaders(const std::string& host, const std::string& contentSha,
                                const std::string& amazonDate, const std::string& acl) {
  // Every header line ends in a newline, the last one too. The newline that GetCanonicalRequest
  // adds then gives the blank line before the signed header names.
  return Format("host:{0}\nx-amz-acl:{1}\nx-amz-content-sha256:{2}\nx-amz-date:{3}\n", host, acl,
                contentSha, amazonDate);
}

std::string GetCanonicalRequest(const std::string& path, const std::string& canonicalHeaders,
                                const std::string& payloadHash) {
  // The empty line after the path stands for the query string, which these requests do not have.
  return Format("PUT\n/{0}\n\n{1}\n{2}\n{3}", path, canonicalHeaders, kSignedHeaders, payloadHash);
}

}  // namespace

AwsHelper::AwsHelper(std::string awsSecretKey, std::string awsAccessKey, std::string service,
                     std::string region)
    : awsSecretKey(std::move(awsSecretKey)),
      awsAccessKey(std::move(awsAccessKey)),
      service(std::move(service)),
      region(region.empty() ? "us-west-2" : std::move(region)) {}

HttpRequest AwsHelper::GetRequest(const std::string& bucket, const std::string& key,
                                  std::string data, const std::string& acl) {
  const std::string awsEndPoint = Settings::Get("storage.domain");
  // Slashes are put back after escaping so that they still separate folders: "logs/a:b" becomes
  // "logs%2Fa%3Ab" and then "logs/a%3Ab". The same text goes into the signature and the URL.
  const std::string path = Replace(UrlEscape(key), "%2F", "/");
  Link = Format("https://{0}-{1}.{2}/{3}/{4}", service, region, awsEndPoint, bucket, path);

  const std::string host = Format("{0}.{1}.{2}", bucket, service, awsEndPoint);
  // Read once, because the day in the scope and the time in the header must agree, even around
  // midnight.
  const DateTime now = DateTime::UtcNow();
  const std::string payloadHash = ToHex(Sha256(data));
  const std::string canonicalRequest = GetCanonicalRequest(
      path, GetCanonicalHeaders(host, payloadHash, RequestTime(now), acl), payloadHash);
  return {.method = "PUT",
          .url = Format("https://{0}/{1}", host, path),
          .headers = {{"x-amz-acl", acl},
                      {"x-amz-content-sha256", payloadHash},
                      {"x-amz-date", RequestTime(now)},
                      {"Authorization", GetAuthorization(now, canonicalRequest)}},
          .body = std::move(data)};
}

std::string AwsHelper::GetStringToSign(DateTime requestDate,
                                       const std::string& canonicalRequest) const {
  const std::string scope =
      Format("{0}/{1}/{2}/{3}", RequestDay(requestDate), region, service, kTerminator);
  return Format("AWS4-HMAC-SHA256\n{0}\n{1}\n", RequestTime(requestDate), scope) +
         ToHex(Sha256(canonicalRequest));
}

std::string AwsHelper::GetSigningKey(DateTime requestDate) const {
  // Each digest is the key of the next, as raw bytes; only the final signature becomes hex. The
  // result holds for one day, region and service.
  const std::string dayKey = HmacSha256("AWS4" + awsSecretKey, RequestDay(requestDate));
  return HmacSha256(HmacSha256(HmacSha256(dayKey, region), service), kTerminator);
}

std::string AwsHelper::GetAuthorization(DateTime requestDate,
                                        const std::string& canonicalRequest) const {
  const std::string signature =
      ToHex(HmacSha256(GetSigningKey(requestDate), GetStringToSign(requestDate, canonicalRequest)));
  // The credential repeats the scope from GetStringToSign, so a change to either has to be made in
  // both.
  return Format(
      "AWS4-HMAC-SHA256 Credential={0}/{1}/{2}/{3}/aws4_request,SignedHeaders={4},Signature={5}",
      awsAccessKey, RequestDay(requestDate), region, service, kSignedHeaders, signature);
}

}  // namespace tresk::analytics
