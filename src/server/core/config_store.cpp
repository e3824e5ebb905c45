/*
 * Turns directories of JSON files into an id-indexed set of immutable configuration objects. Each
 * file is parsed, checked for unknown keys and stamped with a hash of its content, and each
 * directory is gathered into a map of its own before being laid over what the store already holds.
 * That is why a repeated id is an error within one directory but an override between two. Failures
 * on the way surface as ConfigError with the file's name in front.
 */
#include "server/core/config_store.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"

namespace tresk::server {
namespace {

constexpr size_t kVersionLength = 16;

List<std::string> JsonFilesBelow(const std::string& directory) {
  return ListFiles(directory)
      .Where([](const std::string& file) { return FileExtension(file) == ".json"; })
      .Concat(ListDirectories(directory).SelectMany(JsonFilesBelow));
}

/// A misspelt "serverOnly" would publish what it was meant to hide.
void RequireKnownKeys(const Json& json) {
  // The accepted keys come from writing out a default record through `Fields`, so a key added
  // there is accepted here too, while `version` and `file`, which `Fields` leaves out, are
  // refused.
  const auto known = ToJsonValue(ConfigObject());
  for (const auto& [key, value] : json.Members()) {
    if (!known.Contains(key)) throw FormatError(Format("unknown key \"{0}\"", key));
  }
}

ConfigObject ReadObject(const std::string& file) {
  try {
    auto json = Json::Parse(ReadFile(file));
    RequireKnownKeys(json);
    // The content, which may be large, is moved into the record rather than copied.
    Json content;
    for (auto& [key, value] : json.EditMembers()) {
      if (key == "content") content = std::move(value);
    }
    auto object = FromJsonValue<ConfigObject>(json);
    // `Fields` reads "content" too, but finds only what the move left behind, so the real one has
    // to be put in after the conversion.
    object.content = std::move(content);
    if (object.type.empty()) throw FormatError("\"type\" is missing");
    if (!object.content.IsObject()) throw FormatError("\"content\" must be an object");
    // Hashes the parsed content, not the file's bytes: new tags or different spacing between
    // tokens leave the version as it was. The 16 hex digits kept are the first 64 bits of the
    // hash.
    object.version = ToHex(Sha256(object.content.ToString())).substr(0, kVersionLength);
    object.file = file;
    return object;
  } catch (const Error& error) {
    throw ConfigError(Format("{0}: {1}", file, error.Message()));
  }
}

OrderedMap<std::string, std::shared_ptr<const ConfigObject>> ReadDirectory(
    const std::string& directory) {
  if (!DirectoryExists(directory)) throw ConfigError(directory + ": no such directory");
  OrderedMap<std::string, std::shared_ptr<const ConfigObject>> objects;
  for (const auto& file : JsonFilesBelow(directory)) {
    auto object = std::make_shared<const ConfigObject>(ReadObject(file));
    // Covers the whole tree below the directory, so two files in different subfolders clash as
    // well.
    if (objects.TryAdd(object->Id(), object)) continue;
    throw ConfigError(Format("{0}: \"{1}\" is already defined in {2}", file, object->Id(),
                             objects.At(object->Id())->file));
  }
  return objects;
}

}  // namespace

std::string ShippedConfigDirectory() {
  return JoinPath(ExecutableDirectory(), "../assets/server/config");
}

void ConfigObject::Fields(Archive& field) {
  field("type", type);
  field("name", name);
  field("tags", tags);
  field("serverOnly", serverOnly);
  field("content", content);
}

ConfigStore::ConfigStore(const List<std::string>& directories) { Read(directories); }

ConfigStore::ConfigStore(const ConfigStore& under, const List<std::string>& directories)
    : objects_(under.objects_) {
  Read(directories);
}

void ConfigStore::Read(const List<std::string>& directories) {
  for (const auto& directory : directories) {
    // Replaces only this store's pointer; another store that shares the earlier object keeps it.
    for (const auto& [id, object] : ReadDirectory(directory)) objects_[id] = object;
  }
}

List<const ConfigObject*> ConfigStore::Published() const {
  List<const ConfigObject*> published;
  for (const auto& [id, object] : objects_) {
    if (!object->serverOnly) published.Add(object.get());
  }
  return published;
}

const ConfigObject* ConfigStore::Find(std::string_view type, std::string_view name) const {
  // The key must take the form that `Id()` gives: "tables" and "default" look up "tables.default".
  const auto found = objects_.find(Format("{0}.{1}", type, name));
  return found == objects_.end() ? nullptr : found->second.get();
}

void ConfigStore::Check(std::string_view type, std::string_view name,
                        const std::function<void(const Json&)>& read) const {
  const auto* object = Find(type, name);
  if (!object) throw ConfigError(Format("No configuration file defines \"{0}.{1}\"", type, name));
  try {
    // For `Declare` this both converts and validates, so an error from either names the file.
    read(object->content);
  } catch (const Error& error) {
    throw ConfigError(Format("{0}: in \"content\": {1}", object->file, error.Message()));
  }
}

}  // namespace tresk::server
