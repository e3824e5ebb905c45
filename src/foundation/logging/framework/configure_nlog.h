#pragma once

#include <string_view>

#include "foundation/logging/framework/log_target.h"

namespace tresk {

/// Sets the logging framework up from XML; assets/foundation/logging has examples.
class ConfigureNLog {
 public:
  /// Replaces the current configuration, or throws and leaves it as it is.
  static void FromXmlString(std::string_view xml);

  /// Lets configurations have targets of this type. "File" is built in.
  template <class T>
  static void RegisterTarget(std::string_view type) {
    RegisterTarget(type,
                   [](const LogOptions& options) { return Ref<LogTarget>(MakeRef<T>(options)); });
  }
  static void RegisterTarget(std::string_view type, Ref<LogTarget> (*make)(const LogOptions&));
};

}  // namespace tresk
