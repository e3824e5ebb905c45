/*
 * Keeps a whole record under one key by storing its JSON text as a string, for either preference
 * family.
 */
#pragma once

#include "foundation/preferences/persistent_property.h"
#include "platform/base/archive.h"

namespace tresk {

/// Keeps a record, or an Optional or Ref of one, as its JSON text.
template <class T>
struct JsonPreferenceForm {
  // The handler spans the whole body, so text that parses but does not fit `T` also gives the
  // fallback.
  static T Read(IKeyValueStore& store, std::string_view key, const T& fallback) try {
    const Json json = Json::TryParse(store.GetString(key)).ValueOrDefault();
    return json.IsNull() ? fallback : FromJsonValue<T>(json, JsonMode::Fields);
  } catch (const Error&) {
    return fallback;
  }

  static void Write(IKeyValueStore& store, std::string_view key, const T& value) {
    // An absent value still writes the key, so `HasValue` stays true afterwards.
    const bool isAbsent = ToJsonValue(value).IsNull();
    store.SetString(key, isAbsent ? "" : ToJson(value, JsonMode::Fields));
  }

  // Comparing the JSON forms spares `T` an equality operator.
  static bool Equal(const T& a, const T& b) { return ToJsonValue(a) == ToJsonValue(b); }
};

template <class T>
using PersistentJson = StoredProperty<T, PreferenceFamily::Plain, JsonPreferenceForm<T>>;
template <class T>
using BetterPersistentJson = StoredProperty<T, PreferenceFamily::Better, JsonPreferenceForm<T>>;

}  // namespace tresk
