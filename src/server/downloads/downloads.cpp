#include "server/downloads/downloads.h"

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct Packed {
  OrderedMap<std::string, std::string> bundles;
  Json manifest = Json::Object();
};

Packed Pack() {
  Packed packed;
  for (const auto& folder :
       ListDirectories(JoinPath(ExecutableDirectory(), "../assets/server/bundles"))) {
    const std::string name = FileName(folder);
    auto files = Json::Object();
    for (const auto& file : ListFiles(folder))
      files.Set(name + "/" + FileName(file), ToBase64(ReadFile(file)));
    packed.manifest.Set(name, ToHex(Sha256(packed.bundles.Set(name, Gzip(files.ToString())))));
  }
  return packed;
}

/// Packing reads and compresses every file of every bundle, which would hold up the frame of a
/// game that has this server inside it; so it starts in the background when the server does, and
/// a request that comes first packs them itself.
struct Bundles {
  const Packed& Get() {
    if (!packed) {
      packed = packing && packing->IsCompletedSuccessfully() ? packing->Result() : Pack();
    }
    return *packed;
  }

  Optional<Task<Packed>> packing;
  Optional<Packed> packed;
};

/// Every version and platform gets the same bundles.
HttpResponse GetBundle(Call& call, const RestRequest& request) {
  const Packed& packed = call.Use<Bundles>().Get();
  const std::string& name = request.path.At("name");
  if (name == "manifest") return JsonResponse(packed.manifest);
  if (const auto* bytes = packed.bundles.Find(name)) return {.status = 200, .body = *bytes};
  throw NotFound("No such bundle");
}

/// This server has no table of addresses, and says so; the client then goes by its language.
HttpResponse GetCountry(Call&, const RestRequest&) {
  return {.status = 200, .body = "2;;;UNKNOWN"};
}

}  // namespace

void InstallDownloads(ServerBuilder& server) {
  server.Use<Bundles>().packing = Background::RunWithoutChance(&Pack);
  server.Route("GET", "/bundles/{version}/{platform}/{name}", GetBundle);
  server.Route("GET", "/country/", GetCountry);
}

}  // namespace tresk::server
