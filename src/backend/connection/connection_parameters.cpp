/*
 * Names the keys under which connection sets are written to JSON and read back, and takes the
 * default server key from the settings. Renaming a key here cuts off the values already stored
 * under the old one.
 */
#include "backend/connection/connection_parameters.h"

#include "platform/base/archive.h"
#include "platform/engine/services/settings.h"

namespace tresk::backend {

// Runs whenever a KorvexConnectionParameters is made without its own serverKey, so the settings
// must be readable by then.
std::string DefaultServerKey() { return Settings::Get("backend.serverKey"); }

void SocketConnectionParameters::Fields(Archive& field) {
  field("useMainThread", useMainThread);
  field("langTag", langTag);
  field("connectTimeout", connectTimeout);
  field("appearOnline", appearOnline);
  field("createMatchRpc", createMatchRpc);
}

void KorvexConnectionParameters::Fields(Archive& field) {
  field("scheme", scheme);
  field("host", host);
  field("port", port);
  field("serverKey", serverKey);
  field("autoRefreshSession", autoRefreshSession);
  field("preemptiveSessionExpiration", preemptiveSessionExpiration);
  field("live", live);
  field("socketParameters", socketParameters);
}

void ConnectionParametersItem::Fields(Archive& field) {
  field("setName", setName);
  field("parameters", parameters);
}

void ConnectionParametersCollection::Fields(Archive& field) { field("list", list); }

}  // namespace tresk::backend
