#pragma once

#include "platform/base/archive.h"

namespace tresk {

struct VersionedConfig {
  void Fields(Archive& field) { field("version", version); }

  int version = 0;
};

/// A configuration record with a version and one payload.
template <class T>
struct BaseConfig : VersionedConfig {
  void Fields(Archive& field) {
    VersionedConfig::Fields(field);
    field("elements", elements);
  }

  T elements = T();
};

struct ABTests {
  void Fields(Archive&) {}
};

using ABConfig = BaseConfig<ABTests>;

}  // namespace tresk
