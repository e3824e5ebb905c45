#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tresk {

/// The headers of a request or a response, in the order in which they were set. Names are compared
/// without case.
class HttpHeaders {
 public:
  using Header = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Header> headers);

  /// Replaces a header of the same name. Throws ArgumentError for a name or a value that would
  /// break out of its line.
  void Set(std::string name, std::string value);
  bool Has(std::string_view name) const;
  /// Empty when there is no such header.
  std::string Get(std::string_view name) const;

  auto begin() const { return headers_.begin(); }
  auto end() const { return headers_.end(); }

 private:
  std::vector<Header> headers_;
};

struct HttpRequest {
  std::string method = "GET";
  /// A whole address on the way out; the path and the query alone once it has reached a server.
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// Zero waits without a limit.
  double timeoutSeconds = 0;
};

/// How a request ended: with the server's status, or with a network error and no status at all.
struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::string networkError;

  bool IsNetworkError() const { return !networkError.empty(); }
  bool IsHttpError() const { return status >= 400; }
  bool IsSuccess() const { return status >= 200 && status < 300; }
  /// The network error, or the status line ("HTTP/1.1 404 Not Found") of an HTTP error; else empty.
  std::string Error() const;
};

/// An absolute address, taken apart.
struct Url {
  std::string scheme;
  std::string host;
  int port = 0;
  /// The path and the query; at least "/".
  std::string target;

  /// Reads "scheme://host[:port][/path][?query]". Throws ArgumentError for anything else.
  static Url Parse(std::string_view text);

  bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
  /// The host without the brackets of an IPv6 address.
  std::string BareHost() const;
  /// "scheme://host:port".
  std::string Origin() const;
};

}  // namespace tresk
