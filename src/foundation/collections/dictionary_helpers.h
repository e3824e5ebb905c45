#pragma once

#include <concepts>

#include "platform/base/archive.h"

// `OrderedMap` itself has the simple cases: `GetOr`, `operator[]` and `TryAdd`.
namespace tresk {

/// The stored value, or what `lazyDefault` gives, which is not stored.
template <class K, class V>
V GetValueOrDefault(const OrderedMap<K, V>& map, detail::KeyView<K> key,
                    std::invocable auto lazyDefault) {
  if (const V* value = map.Find(key)) return *value;
  return lazyDefault();
}

/// The stored value; a missing one is made by `factory` and stored.
template <class K, class V>
V& GetOrCreate(OrderedMap<K, V>& map, detail::KeyView<K> key, std::invocable auto factory) {
  if (V* value = map.Find(key)) return *value;
  return map.Set(key, factory());
}

template <class K, class V>
void UpdateValueOrDefault(OrderedMap<K, V>& map, detail::KeyView<K> key, auto update,
                          std::type_identity_t<V> deflt = V()) {
  map.Set(key, update(map.GetOr(key, std::move(deflt))));
}

/// A member of a loosely typed record, converted as `Archive` does; absent when it is missing, null
/// or cannot be converted.
template <class T>
Optional<T> ReadMember(const Json& data, std::string_view key) try {
  return FromJsonValue<Optional<T>>(data[key]);
} catch (const JsonError&) {
  return {};
}

/// Leaves `field` alone unless it returns true. With `writeNull`, a stored null empties the field.
template <class T>
bool TryRead(const Json& data, std::string_view key, T& field, bool writeNull = false) {
  const Optional<T> value = ReadMember<T>(data, key);
  if (!value && !(writeNull && data.Contains(key) && data[key].IsNull())) return false;
  field = value.ValueOrDefault();
  return true;
}

template <class T>
void ReadValue(const Json& data, std::string_view key, T& field,
               std::type_identity_t<T> defaultValue) {
  field = ReadMember<T>(data, key).ValueOr(std::move(defaultValue));
}

/// Adds the member unless it is there, and returns whether it did.
inline bool WriteDefault(Json& data, std::string_view key, Json value) {
  return data.EditMembers().TryAdd(key, std::move(value));
}

}  // namespace tresk
