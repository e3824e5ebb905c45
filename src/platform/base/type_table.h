#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/base/ordered_map.h"
#include "platform/base/ref.h"

namespace tresk {

/// The closed list of the records that can stand for a `Base`, each under its "type" key. A base
/// with a virtual `Fields` and a `static const TypeTable<Base>& Types()` is read through it
/// wherever a field is a `Ref<Base>`, so outside input can make no other class.
template <class Base>
class TypeTable {
 public:
  /// Throws ArgumentError when the key is taken. One class may have several keys.
  template <class T>
  TypeTable& Add(std::string_view key) {
    entries_.Add(key, {&typeid(T), [] { return Ref<Base>(MakeRef<T>()); }});
    return *this;
  }

  bool Contains(std::string_view key) const { return entries_.Contains(key); }

  /// A new record; empty for an unknown key.
  Ref<Base> Make(std::string_view key) const {
    const Entry* entry = entries_.Find(key);
    return entry ? entry->make() : nullptr;
  }

  /// Whether the record's class is the one that the key names.
  bool Names(std::string_view key, const Base& record) const {
    const Entry* entry = entries_.Find(key);
    return entry && *entry->type == typeid(record);
  }

  /// The first key of the record's class; empty when it has none.
  std::string KeyOf(const Base& record) const {
    for (const auto& [key, entry] : entries_) {
      if (*entry.type == typeid(record)) return key;
    }
    return {};
  }

 private:
  struct Entry {
    const std::type_info* type;
    Ref<Base> (*make)();
  };

  OrderedMap<std::string, Entry> entries_;
};

}  // namespace tresk
