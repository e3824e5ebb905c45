#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/ref.h"

namespace tresk::data {

/// The "type" of the server's files that a record class reads.
struct ConfigTypeAttribute {
  std::string_view configType;
};

/// The base of the records that the server's configuration files are read into. A new one needs no
/// registration, only its type and its fields; a key that the file lacks keeps its initial value.
///
///     struct PiggyConfig : data::ConfigObject {
///       static constexpr data::ConfigTypeAttribute kConfigType{"piggy"};
///       void Fields(Archive& field) override;
///     };
///
/// All readers share one record for each version of an object, so nobody writes to it.
class ConfigObject : public RefCounted {
 public:
  virtual void Fields(Archive&) {}
  virtual void OnAfterDeserialize() {}

  std::string ConfigType;
  std::string ConfigName;
  /// The type, a point and the name.
  std::string ConfigId;
  std::string ConfigVersion;
};

class ConfigNotFoundException : public Error {
 public:
  explicit ConfigNotFoundException(const std::string& id)
      : Error("Cannot find the configuration object " + id), id(id) {}

  std::string id;
};

}  // namespace tresk::data
