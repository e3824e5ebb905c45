/*
 * Turns typed preferences into the few value types that a store knows. A `StoredProperty` asks
 * `BackingStore` for its family's store on each access and hands it to the form, which picks the
 * matching getter or setter at compile time. Dates travel as text.
 */
#include "foundation/preferences/persistent_property.h"

#include "foundation/preferences/player_prefs_store.h"
#include "foundation/preferences/selectable_store.h"

namespace tresk {

IKeyValueStore& BackingStore(PreferenceFamily family) {
  if (family == PreferenceFamily::Plain) return PlayerPrefsStore::Instance();
  return SelectableStore::Instance();
}

template <class T>
T PreferenceForm<T>::Read(IKeyValueStore& store, std::string_view key, const T& fallback) {
  if constexpr (std::same_as<T, std::string>) {
    return store.GetString(key, fallback);
  } else if constexpr (std::same_as<T, float>) {
    return store.GetFloat(key, fallback);
  } else {
    // A bool shares the int path: true is stored as 1, and any nonzero number reads as true.
    return static_cast<T>(store.GetInt(key, fallback));
  }
}

template <class T>
void PreferenceForm<T>::Write(IKeyValueStore& store, std::string_view key, const T& value) {
  if constexpr (std::same_as<T, std::string>) {
    store.SetString(key, value);
  } else if constexpr (std::same_as<T, float>) {
    store.SetFloat(key, value);
  } else {
    store.SetInt(key, value);
  }
}

// The template bodies are visible only here, so another type needs its own line to link.
template struct PreferenceForm<int>;
template struct PreferenceForm<bool>;
template struct PreferenceForm<float>;
template struct PreferenceForm<std::string>;

DateTime PreferenceForm<DateTime>::Read(IKeyValueStore& store, std::string_view key,
                                        DateTime fallback) const {
  // Text in another format gives the fallback, so changing a property's format hides dates stored
  // under the old one.
  return DateTime::TryParseExact(store.GetString(key), Format, DateStyle::RoundtripKind)
      .ValueOr(fallback);
}

void PreferenceForm<DateTime>::Write(IKeyValueStore& store, std::string_view key,
                                     DateTime value) const {
  store.SetString(key, value.ToString(Format));
}

}  // namespace tresk
