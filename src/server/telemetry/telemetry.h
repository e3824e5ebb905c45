#pragma once

#include <string>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The services that take what the game reports about itself: the event collector, the match log
/// and the object storage. Each keeps only its newest entries, and none gives anything out.
void InstallTelemetry(ServerBuilder& server);

/// The key pair that uploads must be signed with. It comes from the environment and never from a
/// file that ships; without one, every upload is refused.
struct StorageKeys {
  static StorageKeys FromEnvironment();

  std::string accessKey;
  std::string secretKey;
};

/// The stored events, oldest first. In each, "data" is parsed, and "contexts" is an object by the
/// names of their schemas: `event["contexts"]["game_ctx"]["table_id"]`.
Json CollectedEvents(Call& call);
/// The bodies that the match log was sent, oldest first.
Json CollectedMoves(Call& call);
/// The contents of each stored object, by "bucket/key".
OrderedMap<std::string, std::string> StoredObjects(Call& call);

}  // namespace tresk::server
