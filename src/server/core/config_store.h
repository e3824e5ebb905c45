#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "server/core/type_map.h"

namespace tresk::server {

/// A configuration file is not acceptable. The message names the file and the place in it.
class ConfigError : public Error {
 public:
  using Error::Error;
};

/// One configuration object, read from a file of the form
///
///     {"type": "tables", "name": "default", "tags": ["startup"], "content": {...}}
///
/// of which "type" and "content" are required. `"serverOnly": true` keeps it from the clients.
struct ConfigObject {
  std::string Id() const { return type + "." + name; }
  void Fields(Archive& field);

  std::string type;
  std::string name = "default";
  List<std::string> tags;
  bool serverOnly = false;
  Json content;

  /// Changes whenever the content does, and only then.
  std::string version;
  std::string file;
};

/// The folder of the configuration objects that come with the program.
std::string ShippedConfigDirectory();

/// Every configuration object, read once at start.
class ConfigStore {
 public:
  /// Reads the *.json files in and below the directories. An object of a later directory replaces
  /// its namesake of an earlier one. Throws ConfigError.
  explicit ConfigStore(const List<std::string>& directories);
  /// The objects of `under`, shared and not read again, and over them those of the directories.
  /// `under`'s declared records are not taken.
  ConfigStore(const ConfigStore& under, const List<std::string>& directories);

  /// The objects that a client may read, in the order of their ids.
  List<const ConfigObject*> Published() const;
  /// Null when there is none.
  const ConfigObject* Find(std::string_view type, std::string_view name = "default") const;

  /// Reads an object's content as the record `T` and runs its `Validate()`, if it has one. Throws
  /// ConfigError when the object is missing, or when either step throws.
  template <class T>
  void Declare(std::string_view type, std::string_view name) {
    Check(type, name, [this](const Json& content) {
      auto& record = records_.Use<T>() = FromJsonValue<T>(content);
      if constexpr (requires { record.Validate(); }) record.Validate();
    });
  }

  /// The record that `Declare` has read.
  template <class T>
  const T& Get() const {
    const T* record = records_.Find<T>();
    if (!record) throw InvalidOperationError("No feature has declared this configuration record");
    return *record;
  }

 private:
  void Check(std::string_view type, std::string_view name,
             const std::function<void(const Json&)>& read) const;

  void Read(const List<std::string>& directories);

  // Never changed once read, so that stores may share them.
  std::map<std::string, std::shared_ptr<const ConfigObject>> objects_;
  TypeMap records_;
};

}  // namespace tresk::server
