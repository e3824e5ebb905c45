#include "server/downloads/downloads.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/data_folder.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct Packed {
  OrderedMap<std::string, std::string> bundles;
  Json manifest = Json::Object();
};

std::string SourceFolder() { return JoinPath(ExecutableDirectory(), "../assets/server/bundles"); }

/// The way files are packed. Raise it whenever a change of `PackFiles` packs the same files into
/// other bytes, so that a packing kept by an older program is not served.
constexpr int packingVersion = 1;

/// The entries of a folder that are folders, or else regular files, by name, each with its status.
/// Read with the system's own calls, for every start lists every file of the bundles.
std::vector<std::pair<std::string, struct stat>> Entries(const std::string& folder, bool folders) {
  std::vector<std::pair<std::string, struct stat>> entries;
  DIR* listing = opendir(folder.c_str());
  if (!listing) {
    if (errno == ENOENT) return entries;
    throw IoError("Cannot list " + folder);
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    struct stat status{};
    if (name == "." || name == ".." || fstatat(dirfd(listing), name.c_str(), &status, 0) != 0) {
      continue;
    }
    if (folders ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode))
      entries.emplace_back(name, status);
  }
  closedir(listing);
  std::ranges::sort(entries, {}, &std::pair<std::string, struct stat>::first);
  return entries;
}

/// Names the packing's version and every file of the bundles with its size and time of change, so
/// that a kept packing is known to be of the same files, packed the same way.
std::string Fingerprint() {
  std::string listed = Format("packing {0}\n", packingVersion);
  const std::string source = SourceFolder();
  for (const auto& [folder, ignored] : Entries(source, true)) {
    for (const auto& [file, status] : Entries(JoinPath(source, folder), false)) {
      listed += folder + "/" + file + " " + std::to_string(status.st_size) + " " +
                std::to_string(status.st_mtim.tv_sec) + "." +
                std::to_string(status.st_mtim.tv_nsec) + "\n";
    }
  }
  return ToHex(Sha256(listed));
}

Packed PackFiles() {
  Packed packed;
  for (const auto& folder : ListDirectories(SourceFolder())) {
    const std::string name = FileName(folder);
    auto files = Json::Object();
    for (const auto& file : ListFiles(folder))
      files.Set(name + "/" + FileName(file), ToBase64(ReadFile(file)));
    packed.manifest.Set(name, ToHex(Sha256(packed.bundles.Set(name, Gzip(files.ToString())))));
  }
  return packed;
}

// The kept packing: the fingerprint's line, then for each bundle a line with its name, hash and
// length, and its bytes.
std::string Keep(const std::string& fingerprint, const Packed& packed) {
  std::string kept = fingerprint + "\n";
  for (const auto& [name, bytes] : packed.bundles) {
    kept += Format("{0} {1} {2}\n", name, packed.manifest[name].AsString(), bytes.size());
    kept += bytes;
  }
  return kept;
}

/// Gives nothing unless it is whole and of these files.
Optional<Packed> Unkeep(std::string_view kept, std::string_view fingerprint) {
  const auto line = [&kept]() -> Optional<std::string_view> {
    const std::size_t end = kept.find('\n');
    if (end == std::string_view::npos) return {};
    const std::string_view taken = kept.substr(0, end);
    kept.remove_prefix(end + 1);
    return taken;
  };
  if (const auto first = line(); !first || *first != fingerprint) return {};
  Packed packed;
  while (!kept.empty()) {
    const auto header = line();
    if (!header) return {};
    const List<std::string> parts = Split(*header, ' ');
    const auto length = parts.Count() == 3 ? TryParseInt64(parts[2]) : Optional<std::int64_t>();
    if (!length || *length < 0 || static_cast<std::uint64_t>(*length) > kept.size()) return {};
    const std::string_view bytes = kept.substr(0, static_cast<std::size_t>(*length));
    kept.remove_prefix(bytes.size());
    if (ToHex(Sha256(bytes)) != parts[1]) return {};
    packed.manifest.Set(parts[0], parts[1]);
    packed.bundles.Set(parts[0], std::string(bytes));
  }
  return packed;
}

Optional<Packed> Kept(const std::string& place, std::string_view fingerprint) {
  try {
    if (const auto kept = TryReadFile(place)) return Unkeep(*kept, fingerprint);
  } catch (const IoError&) {
  }
  return {};
}

/// Packing reads and compresses every file of every bundle, so a server keeps what it packed in its
/// data folder and beside the program, for every server that the program runs, and packs again
/// only when a file of the bundles has changed.
Packed Pack(const std::string& dataFolder) {
  List<std::string> places;
  if (!dataFolder.empty()) places.Add(JoinPath(dataFolder, "bundles.packed"));
  places.Add(JoinPath(ExecutableDirectory(), "../bundles.packed"));
  const std::string fingerprint = Fingerprint();
  for (const auto& place : places) {
    if (auto packed = Kept(place, fingerprint)) {
      LogDebug("Bundles taken from {0}", place);
      return std::move(*packed);
    }
  }
  Packed packed = PackFiles();
  LogDebug("Bundles packed");
  const std::string kept = Keep(fingerprint, packed);
  for (const auto& place : places) {
    try {
      WriteScratchFile(place, kept);
    } catch (const IoError&) {
      // The next start packs them again.
    }
  }
  return packed;
}

/// Packing would hold up the frame of a game that has this server inside it; so it starts in the
/// background when the server does. A request that comes first waits for the packing under way, or
/// packs them itself if it has not begun, and the background then finds them packed.
struct Packing {
  const Packed& Get() {
    const std::scoped_lock lock(mutex);
    if (!packed) packed = Pack(dataFolder);
    return *packed;
  }

  std::mutex mutex;
  std::string dataFolder;
  Optional<Packed> packed;
};

struct Bundles {
  std::shared_ptr<Packing> packing = std::make_shared<Packing>();
  Optional<Task<void>> background;
};

/// Every version and platform gets the same bundles.
HttpResponse GetBundle(Call& call, const RestRequest& request) {
  const Packed& packed = call.Use<Bundles>().packing->Get();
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
  auto& bundles = server.Use<Bundles>();
  bundles.packing->dataFolder = server.Use<DataFolder>().path;
  bundles.background =
      Background::RunWithoutChance([packing = bundles.packing] { packing->Get(); });
  server.Route("GET", "/bundles/{version}/{platform}/{name}", GetBundle);
  server.Route("GET", "/country/", GetCountry);
}

}  // namespace tresk::server
