#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tresk::server {

/// Holds at most one object of each type, made when it is first asked for.
class TypeMap {
 public:
  template <class T>
  T& Use() {
    auto& slot = objects_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  template <class T>
  const T* Find() const {
    const auto found = objects_.find(typeid(T));
    return found == objects_.end() ? nullptr : static_cast<const T*>(found->second.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace tresk::server
