#pragma once

#include <string>
#include <utility>

#include "foundation/events/event_args.h"
#include "foundation/preferences/key_value_store.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"

namespace tresk {

enum class PreferenceFamily {
  Plain,   // in the engine's preferences
  Better,  // in the selectable store
};

IKeyValueStore& BackingStore(PreferenceFamily family);

/// How one type is kept in a store; `Read` gives `fallback` for what it cannot read.
template <class T>
struct PreferenceForm {
  static T Read(IKeyValueStore& store, std::string_view key, const T& fallback);
  static void Write(IKeyValueStore& store, std::string_view key, const T& value);
  static bool Equal(const T& a, const T& b) { return a == b; }
};

template <>
struct PreferenceForm<DateTime> {
  DateTime Read(IKeyValueStore& store, std::string_view key, DateTime fallback) const;
  void Write(IKeyValueStore& store, std::string_view key, DateTime value) const;
  static bool Equal(DateTime a, DateTime b) { return a == b; }

  std::string Format = "O";
};

/// One typed preference with a fixed key and a default, as a field of whatever owns the setting:
/// `BetterPersistentBool music{"MusicOn", true};`. It holds no value; every read asks the store.
template <class T, PreferenceFamily family, class Form = PreferenceForm<T>>
class StoredProperty {
 public:
  explicit StoredProperty(std::string key, T defaultValue = T())
      : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {}
  StoredProperty(std::string key, std::string format, T defaultValue = T())
    requires std::same_as<T, DateTime>
      : key_(std::move(key)), defaultValue_(defaultValue), form_{std::move(format)} {}

  const std::string& Key() const { return key_; }
  const T& DefaultValue() const { return defaultValue_; }
  bool HasValue() const { return BackingStore(family).HasKey(key_); }

  T Value() const { return form_.Read(BackingStore(family), key_, defaultValue_); }
  operator T() const { return Value(); }

  /// Does nothing if that value is stored already. The default counts as not stored.
  void SetValue(const T& value) {
    const T oldValue = Value();
    if (HasValue() && Form::Equal(oldValue, value)) return;
    form_.Write(BackingStore(family), key_, value);
    OnValueChanged.Raise({oldValue, value});
  }

  /// Deletes the key, and tells nobody.
  void Reset() { BackingStore(family).DeleteKey(key_); }

  Event<const PropertyChangedEventArgs<T>&> OnValueChanged;

 private:
  std::string key_;
  T defaultValue_;
  [[no_unique_address]] Form form_;
};

template <class T>
using PersistentProperty = StoredProperty<T, PreferenceFamily::Plain>;
using PersistentInt = PersistentProperty<int>;
using PersistentFloat = PersistentProperty<float>;
using PersistentString = PersistentProperty<std::string>;
using PersistentBool = PersistentProperty<bool>;
using PersistentDateTime = PersistentProperty<DateTime>;

template <class T>
using BetterPersistentProperty = StoredProperty<T, PreferenceFamily::Better>;
using BetterPersistentInt = BetterPersistentProperty<int>;
using BetterPersistentFloat = BetterPersistentProperty<float>;
using BetterPersistentString = BetterPersistentProperty<std::string>;
using BetterPersistentBool = BetterPersistentProperty<bool>;
using BetterPersistentDateTime = BetterPersistentProperty<DateTime>;

}  // namespace tresk
