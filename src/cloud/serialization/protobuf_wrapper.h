/*
 * A thin layer over TreskSerializer that adds Base64: the string methods convert the text and hand
 * on to their byte counterparts, so both forms share one format.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/base/encoding.h"
#include "rules/wire/tresk_serializer.h"

namespace tresk::cloud {

/// The match's records as protocol-buffers bytes, or as those bytes in Base64. What cannot be read
/// throws FormatError.
class ProtobufWrapper {
 public:
  template <class T>
  static std::string SerializeToByteArray(const T& obj) {
    return rules::TreskSerializer::Serialize(obj);
  }
  template <class T>
  static std::string SerializeToString(const T& obj) {
    return ToBase64(SerializeToByteArray(obj));
  }

  template <class T>
  static auto Deserialize(std::string_view bytes) {
    return rules::TreskSerializer::Deserialize<T>(bytes);
  }
  // Merges into the caller's object and returns a reference to that same object, so the result is
  // valid as long as `value` is.
  template <class T>
  static T& Deserialize(std::string_view bytes, T& value) {
    rules::TreskSerializer::Merge(bytes, value);
    return value;
  }
  template <class T>
  static auto DeserializeString(std::string_view base64) {
    // The decoded bytes are a temporary, alive until this call returns.
    return Deserialize<T>(FromBase64(base64));
  }
  template <class T>
  static T& DeserializeString(std::string_view base64, T& value) {
    return Deserialize(FromBase64(base64), value);
  }

  template <class T>
  static auto Clone(const T& obj) {
    return rules::TreskSerializer::DeepClone(obj);
  }
};

}  // namespace tresk::cloud
