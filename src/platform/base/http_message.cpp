#include "platform/base/http_message.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

auto Named(std::string_view name) {
  return [name](const HttpHeaders::Header& header) { return EqualsIgnoreCase(header.first, name); };
}

bool BreaksLine(unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7f; }
bool IsBlankOrControl(unsigned char c) { return c <= ' ' || c == 0x7f; }

std::string_view ReasonPhrase(int status) {
  static constexpr std::pair<int, std::string_view> kPhrases[] = {{400, "Bad Request"},
                                                                  {401, "Unauthorized"},
                                                                  {403, "Forbidden"},
                                                                  {404, "Not Found"},
                                                                  {405, "Method Not Allowed"},
                                                                  {408, "Request Timeout"},
                                                                  {409, "Conflict"},
                                                                  {413, "Payload Too Large"},
                                                                  {429, "Too Many Requests"},
                                                                  {500, "Internal Server Error"},
                                                                  {501, "Not Implemented"},
                                                                  {502, "Bad Gateway"},
                                                                  {503, "Service Unavailable"},
                                                                  {504, "Gateway Timeout"}};
  for (const auto& [code, phrase] : kPhrases) {
    if (code == status) return phrase;
  }
  return "Error";
}

}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Header> headers) {
  for (const auto& [name, value] : headers) Set(name, value);
}

void HttpHeaders::Set(std::string name, std::string value) {
  if (name.empty() || name.find(':') != std::string::npos ||
      std::ranges::any_of(name, IsBlankOrControl)) {
    throw ArgumentError("Header name contains invalid characters");
  }
  if (std::ranges::any_of(value, BreaksLine)) {
    throw ArgumentError("Header value contains invalid characters");
  }
  if (const auto found = std::ranges::find_if(headers_, Named(name)); found != headers_.end()) {
    found->second = std::move(value);
    return;
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

bool HttpHeaders::Has(std::string_view name) const {
  return std::ranges::any_of(headers_, Named(name));
}

std::string HttpHeaders::Get(std::string_view name) const {
  const auto found = std::ranges::find_if(headers_, Named(name));
  return found == headers_.end() ? std::string() : found->second;
}

std::string HttpResponse::Error() const {
  if (!IsHttpError()) return networkError;
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(ReasonPhrase(status));
}

Url Url::Parse(std::string_view text) {
  const auto malformed = [] { return ArgumentError("Malformed URL"); };
  text = text.substr(0, text.find('#'));
  const auto schemeEnd = text.find("://");
  if (schemeEnd == 0 || schemeEnd == text.npos || std::ranges::any_of(text, BreaksLine)) {
    throw malformed();
  }

  Url url;
  url.scheme = ToLower(text.substr(0, schemeEnd));
  url.port = url.IsSecure() ? 443 : 80;
  text.remove_prefix(schemeEnd + 3);

  auto authority = text.substr(0, text.find_first_of("/?"));
  text.remove_prefix(authority.size());
  url.target = text.starts_with('/') ? "" : "/";
  for (const char c : text) url.target += c == ' ' ? "%20" : std::string(1, c);

  // The colons inside the brackets of an IPv6 address are not a port's.
  if (const auto colon = authority.rfind(':'); colon != text.npos && !authority.ends_with(']')) {
    url.port = TryParseInt(authority.substr(colon + 1)).ValueOr(-1);
    if (url.port < 0 || url.port > 65535) throw malformed();
    authority = authority.substr(0, colon);
  }
  if (authority.empty() || authority.find_first_of("@ \t\\") != text.npos) throw malformed();
  url.host = ToLower(authority);
  return url;
}

std::string Url::BareHost() const { return Trim(host, "[]"); }

std::string Url::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

}  // namespace tresk
