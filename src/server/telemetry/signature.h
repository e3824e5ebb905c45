#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "server/core/rest.h"
#include "server/telemetry/telemetry.h"

namespace tresk::server {

/// Throws Forbidden unless the request was signed lately, with these keys, as a PUT of its body to
/// that host and path. The scheme is signature version 4, in its header form.
void CheckUploadSignature(const RestRequest& request, const std::string& host,
                          const std::string& path, const StorageKeys& keys, DateTime now);

}  // namespace tresk::server
