#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/config/korvex_config.h"

namespace tresk::data {

/// One configuration object as the server describes it: in the manifest with its tags, and in a
/// download with its content.
struct ConfigDocument {
  void Fields(Archive& field);
  std::string Id() const { return type + "." + name; }

  std::string type;
  std::string name;
  std::string version;
  List<std::string> tags;
  Json content;
};

struct ConfigDocuments {
  void Fields(Archive& field) { field("objects", objects); }

  List<ConfigDocument> objects;
};

/// The downloaded objects, in memory and in one file. Each is read into its record at first use.
class ConfigCache {
 public:
  /// A file that is missing, damaged or of another format counts as empty.
  explicit ConfigCache(std::string path);

  /// Empty when there is no such object. Throws JsonError when it does not fit the class.
  Ref<ConfigObject> Read(const ConfigClass& kind, const std::string& id);
  Optional<std::string> VersionOf(const std::string& id) const;
  List<std::string> Ids() const;

  void Put(ConfigDocument document);
  void Remove(const std::string& id);
  /// Writes the file, if anything has changed. A failure is only logged.
  void Save();

 private:
  struct Entry {
    ConfigDocument document;
    Ref<ConfigObject> record;
  };

  void Load();

  std::string path_;
  std::map<std::string, Entry> entries_;
  bool hasChanged_ = false;
};

}  // namespace tresk::data
