/*
 * Matches a request's method and path against the routes, and runs the handler of the first that
 * fits. Add splits each pattern into parts once, and Dispatch splits the path the same way, so
 * extra slashes do not matter on either side. The query is read only after a route has matched.
 */
#include "server/core/rest.h"

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/core/refusals.h"

namespace tresk::server {
namespace {

using Values = OrderedMap<std::string, std::string>;

List<std::string> PartsOf(std::string_view path) { return Split(path, '/', EmptyParts::Drop); }

Optional<Values> Match(const List<std::string>& pattern, const List<std::string>& parts) {
  Values values;
  for (int i = 0; i < pattern.Count(); ++i) {
    // Too short a path fits nothing, and a tail needs at least one part: "/bundles" alone does not
    // match "/bundles/{file...}".
    if (!parts.HasIndex(i)) return {};
    const auto& wanted = pattern[i];
    if (wanted.ends_with("...}")) {
      values.Set(Trim(wanted, "{.}"), UrlUnescape(Join("/", parts.Skip(i))));
      return values;
    }
    if (wanted.starts_with('{')) {
      // Unescaping after the split lets an escaped slash stay within its one value.
      values.Set(Trim(wanted, "{}"), UrlUnescape(parts[i]));
    } else if (wanted != parts[i]) {
      return {};
    }
  }
  if (pattern.Count() != parts.Count()) return {};
  return values;
}

Values ReadQuery(std::string_view query) {
  Values values;
  for (const auto& pair : Split(query, '&', EmptyParts::Drop)) {
    const auto equals = pair.find('=');
    // Without an equals sign `equals` is npos, so the whole pair becomes the name and its value is
    // empty.
    values.Set(FormUnescape(pair.substr(0, equals)),
               equals == pair.npos ? "" : FormUnescape(pair.substr(equals + 1)));
  }
  return values;
}

}  // namespace

std::string RestRequest::Credentials(std::string_view scheme) const {
  const auto header = headers.Get("Authorization");
  const auto prefix = std::string(scheme) + " ";
  return StartsWithIgnoreCase(header, prefix) ? header.substr(prefix.size()) : "";
}

HttpResponse JsonResponse(const Json& body, int status) {
  return {
      .status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.ToString()};
}

void Router::Add(std::string method, std::string_view pattern, Handler handler) {
  routes_.Add({std::move(method), PartsOf(pattern), std::move(handler)});
}

HttpResponse Router::Dispatch(Call& call, const HttpRequest& request) const {
  const auto mark = request.url.find('?');
  const auto path = request.url.substr(0, mark);
  const auto parts = PartsOf(path);
  // HEAD runs the GET route, whose handler still sees the method as HEAD in the request.
  const auto method = request.method == "HEAD" ? "GET" : request.method;
  for (const auto& route : routes_) {
    if (route.method != method) continue;
    if (const auto values = Match(route.parts, parts)) {
      const auto query = mark == path.npos ? Values() : ReadQuery(request.url.substr(mark + 1));
      return route.handler(call, {request, *values, query});
    }
  }
  throw NotFound(Format("No route for {0} {1}", request.method, path));
}

}  // namespace tresk::server
