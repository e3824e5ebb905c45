/*
 * Turns a call's text payload into JSON before it is decoded.
 */
#include "server/core/handlers.h"

namespace tresk::server::detail {

Json ParsePayload(const std::string& payload) {
  return payload.empty() ? Json::Object() : Json::Parse(payload);
}

}  // namespace tresk::server::detail
