/*
 * Keeps configuration documents by id in memory and in one file guarded by a digest. The
 * constructor loads the file, Read turns a document into a typed object on first request and keeps
 * it, and Put and Remove mark the cache as changed. Nothing reaches the disk until Save, which
 * does nothing for an unchanged cache.
 */
#include "data/config/config_cache.h"

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace tresk::data {
namespace {

// The file is this line, the SHA-256 of the rest, and the objects as JSON.
constexpr std::string_view kHeader = "tresk-config-cache 1\n";
constexpr size_t kDigestSize = 32;

}  // namespace

void ConfigDocument::Fields(Archive& field) {
  field("type", type);
  field("name", name);
  field("version", version);
  field("tags", tags);
  field("content", content);
}

ConfigCache::ConfigCache(std::string path) : path_(std::move(path)) {
  try {
    Load();
  } catch (const Error& error) {
    LogWarning("[Config] Starting with an empty cache: {0}", error.Message());
  }
  // Load fills the cache through Put, which sets the flag; without this the first Save would
  // rewrite what was just read.
  hasChanged_ = false;
}

void ConfigCache::Load() {
  const auto file = TryReadFile(path_);
  if (!file) return;
  // The header takes 21 bytes and the raw digest 32, so the JSON starts at byte 53 and a shorter
  // file has nothing to check.
  if (!file->starts_with(kHeader) || file->size() < kHeader.size() + kDigestSize) {
    throw FormatError("the file is of another format");
  }
  const auto json = file->substr(kHeader.size() + kDigestSize);
  if (file->substr(kHeader.size(), kDigestSize) != Sha256(json)) {
    throw FormatError("the file is damaged");
  }
  for (auto& document : FromJson<List<ConfigDocument>>(json)) Put(std::move(document));
}

Ref<ConfigObject> ConfigCache::Read(const ConfigClass& kind, const std::string& id) {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return nullptr;
  auto& [document, record] = found->second;
  // The match is on the exact class: reading the same id as another class decodes the document
  // again and replaces the kept object.
  if (const auto* known = record.Get(); known && typeid(*known) == *kind.type) return record;

  const auto fresh = kind.make();
  FromJsonValueInto(document.content, *fresh, JsonMode::Fields);
  // Set after the content is decoded, so the document's own values win over the same fields in the
  // content.
  fresh->ConfigType = document.type;
  fresh->ConfigName = document.name;
  fresh->ConfigId = id;
  fresh->ConfigVersion = document.version;
  return record = fresh;
}

Optional<std::string> ConfigCache::VersionOf(const std::string& id) const {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return {};
  return found->second.document.version;
}

List<std::string> ConfigCache::Ids() const {
  List<std::string> ids;
  for (const auto& [id, entry] : entries_) ids.Add(id);
  return ids;
}

void ConfigCache::Put(ConfigDocument document) {
  const auto id = document.Id();
  // Replaces the whole entry, so an object decoded from the old document is dropped and the next
  // Read decodes the new one.
  entries_[id] = {.document = std::move(document)};
  hasChanged_ = true;
}

// Removing an unknown id leaves the flag as it was, with earlier changes still pending.
void ConfigCache::Remove(const std::string& id) { hasChanged_ |= entries_.erase(id) > 0; }

// The flag stays set when the write fails, so the next Save tries again.
void ConfigCache::Save() {
  if (!hasChanged_) return;
  Json documents = Json::Array();
  for (const auto& [id, entry] : entries_) documents.Add(ToJsonValue(entry.document));
  const auto json = documents.ToString();
  // The server keeps what this file keeps, and a damaged copy fails its digest and is fetched
  // again, so the write does not hold the frame for the disk.
  hasChanged_ =
      !RunGuarded([&] { WriteScratchFile(path_, std::string(kHeader) + Sha256(json) + json); });
}

}  // namespace tresk::data
