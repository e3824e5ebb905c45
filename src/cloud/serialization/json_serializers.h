#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive.h"

// `Archive` as objects, for code that is handed its way of writing and reading. A member that may
// be of several classes needs nothing here: its base has a `TypeTable`.
namespace tresk::cloud {

template <class T>
class IJsonSerializer {
 public:
  virtual ~IJsonSerializer() = default;
  virtual std::string ToJson(const T& obj) const = 0;
};

template <class T>
class IJsonDeserializer {
 public:
  virtual ~IJsonDeserializer() = default;
  virtual T FromJson(std::string_view json) const = 0;
};

template <class T>
class IJsonDeltaDeserializer {
 public:
  virtual ~IJsonDeltaDeserializer() = default;
  /// Overwrites the fields that the text names, also in the records to which `into` refers.
  virtual T FromJson(std::string_view json, T into) const = 0;
};

template <class T, JsonMode mode>
class JsonSerializer final : public RefCounted,
                             public IJsonSerializer<T>,
                             public IJsonDeserializer<T>,
                             public IJsonDeltaDeserializer<T> {
 public:
  std::string ToJson(const T& obj) const override { return tresk::ToJson(obj, mode); }
  T FromJson(std::string_view json) const override { return tresk::FromJson<T>(json, mode); }
  T FromJson(std::string_view json, T into) const override {
    FromJsonInto(json, into, mode);
    return into;
  }
};

template <class T>
using MotraGraphJsonSerializer = JsonSerializer<T, JsonMode::Graph>;
template <class T>
using MotraSerializer = JsonSerializer<T, JsonMode::Fields>;
template <class T>
using GraphJsonSerializer = JsonSerializer<T, JsonMode::Plain>;

}  // namespace tresk::cloud
