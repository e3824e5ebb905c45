#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk {

/// Text that is not JSON, or a value that is not what its reader asked for.
class JsonError : public FormatError {
 public:
  using FormatError::FormatError;
};

/// A JSON value; copies are deep. Integers, floats, null and empty text stay apart, and objects
/// keep the order of their keys. Looking up never throws: `json["user"]["name"].StringOr("")`.
/// Records do not touch it directly; they list their fields for `Archive`.
class Json {
 public:
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
  using ItemList = List<Json>;
  using MemberMap = OrderedMap<std::string, Json>;
  static constexpr int kMaxDepth = 64;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(std::same_as<bool> auto value) : kind_(Kind::Bool), value_{.boolean = value} {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : kind_(Kind::Integer), value_{.integer = static_cast<std::int64_t>(value)} {}
  Json(double value) : kind_(Kind::Float), value_{.real = value} {}
  Json(float value);  // the number that its shortest text shows, so 0.1f is written "0.1"
  Json(std::string value);
  Json(std::string_view value) : Json(std::string(value)) {}
  Json(const char* value) : Json(std::string(value)) {}
  Json(const Json& other);
  Json(Json&& other) noexcept
      : kind_(std::exchange(other.kind_, Kind::Null)), value_(other.value_) {}
  Json& operator=(Json other) noexcept;
  ~Json();

  static Json Array(std::initializer_list<Json> items = {});
  /// `Json::Object({{"id", 7}, {"name", name}})`
  static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members);
  static Json Object();

  /// Throws JsonError for malformed text or UTF-8, and for nesting beyond kMaxDepth.
  static Json Parse(std::string_view text);
  static Optional<Json> TryParse(std::string_view text);
  /// Compact text. NaN and the infinities are written as strings, malformed UTF-8 as U+FFFD.
  std::string ToString() const;
  std::string ToIndentedString() const;

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsInteger() const { return kind_ == Kind::Integer; }
  bool IsFloat() const { return kind_ == Kind::Float; }
  bool IsNumber() const { return IsInteger() || IsFloat(); }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  // These throw JsonError for another kind. A whole float is an integer, and an integer a double.
  bool AsBool() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  const std::string& AsString() const;

  // These give the fallback instead.
  bool BoolOr(bool fallback) const;
  int IntOr(int fallback) const;
  std::int64_t Int64Or(std::int64_t fallback) const;
  double DoubleOr(double fallback) const;
  std::string StringOr(std::string_view fallback) const;

  /// The member or item; null when there is none.
  const Json& operator[](std::string_view key) const;
  const Json& operator[](int index) const;
  const Json* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  /// The number of items or members; zero for every other kind.
  int Count() const;
  /// Empty for null; JsonError for any other wrong kind.
  const ItemList& Items() const;
  const MemberMap& Members() const;

  // Changes turn null into an array or object, and throw JsonError for any other wrong kind.
  Json& Add(Json item);                         // returns this array
  Json& Set(std::string_view key, Json value);  // returns this object
  Json& Edit(std::string_view key);             // returns the member, added as null when new
  bool Remove(std::string_view key);
  ItemList& EditItems();
  MemberMap& EditMembers();

  /// Numbers are equal by value, and objects whatever their order.
  bool operator==(const Json& other) const;

 private:
  void Require(Kind kind) const;

  Kind kind_ = Kind::Null;
  union {
    std::int64_t integer;
    bool boolean;
    double real;
    std::string* string;
    ItemList* items;
    MemberMap* members;
  } value_{};
};

}  // namespace tresk
