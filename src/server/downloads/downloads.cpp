#include "server/downloads/downloads.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct Bundles {
  Bundles() {
    for (const auto& folder :
         ListDirectories(JoinPath(ExecutableDirectory(), "../assets/server/bundles"))) {
      const std::string name = FileName(folder);
      auto files = Json::Object();
      for (const auto& file : ListFiles(folder))
        files.Set(name + "/" + FileName(file), ToBase64(ReadFile(file)));
      manifest.Set(name, ToHex(Sha256(packed.Set(name, Gzip(files.ToString())))));
    }
  }

  OrderedMap<std::string, std::string> packed;
  Json manifest = Json::Object();
};

/// Every version and platform gets the same bundles.
HttpResponse GetBundle(Call& call, const RestRequest& request) {
  const Bundles& bundles = call.Use<Bundles>();
  const std::string& name = request.path.At("name");
  if (name == "manifest") return JsonResponse(bundles.manifest);
  if (const auto* bytes = bundles.packed.Find(name)) return {.status = 200, .body = *bytes};
  throw NotFound("No such bundle");
}

/// This server has no table of addresses, and says so; the client then goes by its language.
HttpResponse GetCountry(Call&, const RestRequest&) {
  return {.status = 200, .body = "2;;;UNKNOWN"};
}

}  // namespace

void InstallDownloads(ServerBuilder& server) {
  server.Route("GET", "/bundles/{version}/{platform}/{name}", GetBundle);
  server.Route("GET", "/country/", GetCountry);
}

}  // namespace tresk::server
