#pragma once

#include <memory>
#include <utility>

#include "platform/base/ordered_map.h"

namespace tresk {

/// A view to keep of a map that its owner goes on changing. It shares the map, and has no way to
/// write to it. For a look that ends with the call, a `const OrderedMap&` does as well.
template <class K, class V>
class ReadOnlyDictionary {
 public:
  using Map = OrderedMap<K, V>;

  ReadOnlyDictionary() : ReadOnlyDictionary(std::make_shared<Map>()) {}
  explicit ReadOnlyDictionary(std::shared_ptr<const Map> source) : map_(std::move(source)) {
    if (!map_) throw ArgumentNullError("source");
  }

  int Count() const { return map_->Count(); }
  bool ContainsKey(const K& key) const { return map_->Contains(key); }
  /// The value, or null.
  const V* Find(const K& key) const { return map_->Find(key); }
  /// Throws `KeyNotFoundError`.
  const V& operator[](const K& key) const { return map_->At(key); }
  List<K> Keys() const { return map_->Keys(); }
  List<V> Values() const { return map_->Values(); }
  auto begin() const { return map_->begin(); }
  auto end() const { return map_->end(); }

 private:
  std::shared_ptr<const Map> map_;
};

template <class K, class V>
ReadOnlyDictionary<K, V> AsReadOnly(const std::shared_ptr<OrderedMap<K, V>>& source) {
  return ReadOnlyDictionary<K, V>(source);
}

}  // namespace tresk
