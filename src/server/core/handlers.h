#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/base/archive.h"
#include "server/core/call.h"

// Adapts a handler written with records to the form in which its calls travel: as text for calls
// by id, and as JSON values for everything else.
namespace tresk::server::detail {

template <class Wire>
using Handler = std::function<Wire(Call&, const Wire&)>;

/// No payload at all reads as an empty object.
Json ParsePayload(const std::string& payload);
inline const Json& ParsePayload(const Json& payload) { return payload; }

template <class Request, class Wire>
Request Decode(const Wire& payload) {
  if constexpr (std::is_same_v<Request, Wire>) {
    return payload;
  } else {
    return FromJsonValue<Request>(ParsePayload(payload));
  }
}

template <class Wire, class Response>
Wire Encode(Response response) {
  if constexpr (std::is_same_v<Response, Wire>) {
    return response;
  } else if constexpr (std::is_same_v<Wire, Json>) {
    return ToJsonValue(response);
  } else {
    return ToJson(response);
  }
}

template <class Wire, class Response, class... Request>
Handler<Wire> Adapt(std::function<Response(Call&, Request...)> handler) {
  return [handler](Call& call, [[maybe_unused]] const Wire& payload) -> Wire {
    if constexpr (std::is_void_v<Response>) {
      handler(call, Decode<std::remove_cvref_t<Request>>(payload)...);
      return Encode<Wire>(Json::Object());
    } else {
      return Encode<Wire>(handler(call, Decode<std::remove_cvref_t<Request>>(payload)...));
    }
  };
}

}  // namespace tresk::server::detail
