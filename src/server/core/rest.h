#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

class Call;

/// A request as a REST route sees it.
struct RestRequest : HttpRequest {
  /// What follows `scheme` in the "Authorization" header; empty for another scheme or none.
  std::string Credentials(std::string_view scheme = "Bearer") const;

  /// The values of the route's "{name}" parts, and of the query. Both are unescaped.
  OrderedMap<std::string, std::string> path;
  OrderedMap<std::string, std::string> query;
};

HttpResponse JsonResponse(const Json& body, int status = 200);

/// Finds the route for a request.
class Router {
 public:
  using Handler = std::function<HttpResponse(Call&, const RestRequest&)>;

  void Add(std::string method, std::string_view pattern, Handler handler);
  /// Throws NotFound when no route fits.
  HttpResponse Dispatch(Call& call, const HttpRequest& request) const;

 private:
  struct Route {
    std::string method;
    List<std::string> parts;
    Handler handler;
  };

  List<Route> routes_;
};

}  // namespace tresk::server
