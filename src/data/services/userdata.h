#pragma once

#include <string>
#include <string_view>

#include "backend/records/userdata_parsers.h"
#include "data/services/pushed_state.h"
#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/base/ordered_map.h"

namespace tresk {
class Archive;
}

namespace tresk::data {

/// The facts that the server keeps about a player, as texts by key, at one moment.
class Userdata {
 public:
  void Fields(Archive& field);

  /// Empty for a missing key.
  std::string GetDataValue(std::string_view key) const { return values_.GetOr(key); }

  /// Throws KeyNotFoundError for a missing key. A text that is no `T` is logged, and throws too.
  template <class T>
  T GetDataValue(std::string_view key) const {
    constexpr auto parse = backend::UserdataParserRegistry::GetParser<T>();
    static_assert(parse != nullptr, "No parser reads user data as this type");
    const std::string& text = Require(key);
    try {
      return parse(text);
    } catch (...) {
      LogException(ErrorPtr::Current());
      throw;
    }
  }

  const OrderedMap<std::string, std::string>& Values() const { return values_; }

 private:
  const std::string& Require(std::string_view key) const;

  OrderedMap<std::string, std::string> values_;
};

/// The signed-in player's user data, from `Services`.
class IKorvexUserdata : public Userdata {
 public:
  virtual ~IKorvexUserdata() = default;

  Event<> UserdataUpdated;
};

class UserdataService final : public PushedState, public IKorvexUserdata {
 public:
  UserdataService() : PushedState(1002) {}

 private:
  void Apply(const Json& content) override;
};

}  // namespace tresk::data
