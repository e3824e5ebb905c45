#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ordered_set.h"
#include "platform/base/ref.h"
#include "platform/base/type_table.h"

namespace tresk {

class DateTime;
class Decimal;
class Guid;
class TimeSpan;

/// How records meet JSON. In every mode unknown keys are ignored, a missing key leaves its field as
/// it is (except as said below), and an `Optional` that the text lacks stays absent.
enum class JsonMode {
  /// Absent values are written as null. Keys match in any case.
  Plain,
  /// The object-graph mode of server answers. Absent texts, lists and records are written empty; in
  /// a
  /// new record, a missing text becomes empty and a missing `Ref` a new record.
  Graph,
  /// The field mode of requests and saved settings. Like `Graph`, but other absent values and all
  /// maps
  /// are left out, keys match exactly, and a missing text keeps its initial value.
  Fields,
};

/// What a record lists its fields to, once, for reading and for writing:
///
///     void TableConfig::Fields(Archive& field) {
///       ConfigObject::Fields(field);
///       field("id", id);
///       field("bet", bet);
///     }
///
/// A field is a bool, number, enumeration, text, DateTime, TimeSpan, Guid, Decimal, Json or record,
/// or an Optional, Ref, List, OrderedSet or OrderedMap of those. A record may also have the hooks
/// `OnBeforeSerialize()` and `OnAfterDeserialize()`; a foreign struct can have a free
/// `Fields(Archive&, T&)`. Reading takes numbers from texts and the reverse, and enumerations by
/// name or number; anything else of the wrong kind throws JsonError with the field's path.
class Archive {
 public:
  template <class T>
  void operator()(std::string_view name, T& value) {
    Member(name, Bind(value), Style::Usual);
  }
  /// Writes the field's enumerations by name instead of by number.
  template <class T>
  void ByName(std::string_view name, T& value) {
    Member(name, Bind(value), Style::ByName);
  }
  /// The field travels as JSON text inside a string; empty text counts as missing.
  template <class T>
  void AsText(std::string_view name, T& value) {
    Member(name, Bind(value), Style::AsText);
  }
  /// Writes no key at all for an absent value.
  template <class T>
  void IfPresent(std::string_view name, T& value) {
    Member(name, Bind(value), Style::IfPresent);
  }
  /// For a record that is no JSON object: it travels as this one value.
  template <class T>
  void Whole(T& value) {
    isWhole_ = true;
    Transfer(value);
  }

  bool IsReading() const { return output_ == nullptr; }
  bool IsWriting() const { return output_ != nullptr; }
  /// The JSON being read; null while writing.
  const Json& Input() const;

  // Use the functions below the class rather than these.
  struct Binding {
    void* value;
    void (*transfer)(Archive&, void*);
  };
  template <class T>
  static Binding Bind(const T& value) {
    return {const_cast<T*>(&value), &TransferErased<T>};
  }
  static Json Write(Binding binding, JsonMode mode);
  static void Read(const Json& json, Binding binding, JsonMode mode, bool isNew);

 private:
  enum class Style { Usual, ByName, AsText, IfPresent };

  Archive() = default;
  Archive(const Archive&) = delete;
  Archive(const Archive& parent, std::string_view name, int index);

  template <class T>
  static void TransferErased(Archive& archive, void* value) {
    archive.Transfer(*static_cast<T*>(value));
  }

  void Transfer(bool& value);
  void Transfer(float& value);
  void Transfer(double& value);
  void Transfer(std::string& value);
  void Transfer(DateTime& value);
  void Transfer(TimeSpan& value);
  void Transfer(Guid& value);
  void Transfer(Decimal& value);
  void Transfer(Json& value);
  template <class T>
  void Transfer(T& value);
  template <class T>
  void Transfer(Optional<T>& value);
  template <class T>
  void Transfer(Ref<T>& value);
  template <class K, class V>
  void Transfer(OrderedMap<K, V>& map);
  template <class T>
  void Transfer(List<T>& items) {
    TransferItems(items);
  }
  template <class T>
  void Transfer(OrderedSet<T>& items) {
    TransferItems(items);
  }
  template <class T>
  void Transfer(std::vector<T>& items) {
    TransferItems(items);
  }
  template <class Items>
  void TransferItems(Items& items);
  template <class T>
  void TransferRecord(T& record);
  template <class T>
  void TransferTyped(Ref<T>& record);

  /// Returns whether a value was read.
  bool TransferInteger(std::int64_t& value, std::int64_t min, std::int64_t max, EnumTable names);
  void Member(std::string_view name, Binding binding, Style style);
  void ReadMember(Archive& member, Binding binding) const;
  void WriteMember(Archive& member, Binding binding);

  bool HasInput() const { return input_ && !input_->IsNull(); }
  bool IsNullInput() const { return input_ && input_->IsNull(); }
  bool FillsMissing() const;
  /// Returns whether an empty value has to be written in the place of an absent one.
  bool WriteAbsent(bool canBeEmpty);
  // These three return whether there is anything to transfer.
  bool BeginRecord();
  bool BeginItems();
  bool BeginMap();
  void EndRecord() const;
  int InputCount() const;
  void ReadItem(int index, Binding item) const;
  void WriteItem(Binding item);
  void ReadEntry(int index, Binding key, Binding value) const;
  void WriteEntry(Binding key, Binding value);
  std::string ReadTypeKey() const;
  void WriteTypeKey(const std::string& key);
  [[noreturn]] static void ThrowUnknownType(const std::string& key);
  [[noreturn]] void Fail(std::string_view expected) const;
  template <class T>
  T Expect(Optional<T> value, std::string_view expected) const;
  std::string Path() const;

  const Json* input_ = nullptr;  // null for a missing key
  Json* output_ = nullptr;
  const Archive* parent_ = nullptr;
  std::string_view name_;
  int index_ = -1;
  int depth_ = 0;
  int inventedDepth_ = 0;  // how many of the enclosing records only stand in for absent ones
  JsonMode mode_ = JsonMode::Plain;
  Style style_ = Style::Usual;
  bool isNew_ = true;
  bool isMember_ = false;
  bool isWhole_ = false;
  bool isOmitted_ = false;
};

template <class T>
Json ToJsonValue(const T& value, JsonMode mode = JsonMode::Plain) {
  return Archive::Write(Archive::Bind(value), mode);
}

template <class T>
std::string ToJson(const T& value, JsonMode mode = JsonMode::Plain) {
  return ToJsonValue(value, mode).ToString();
}

template <class T>
T FromJsonValue(const Json& json, JsonMode mode = JsonMode::Plain) {
  T value = T();
  Archive::Read(json, Archive::Bind(value), mode, true);
  return value;
}

/// Reads a new value, as in `FromJson<Ref<TreskUser>>(text)`. Throws JsonError.
template <class T>
T FromJson(std::string_view text, JsonMode mode = JsonMode::Plain) {
  return FromJsonValue<T>(Json::Parse(text), mode);
}

/// Overwrites the fields that the JSON names. Lists are replaced; records and maps are read into.
template <class T>
void FromJsonValueInto(const Json& json, T& value, JsonMode mode = JsonMode::Plain) {
  static_assert(!std::is_const_v<T>);
  Archive::Read(json, Archive::Bind(value), mode, false);
}

template <class T>
void FromJsonInto(std::string_view text, T& value, JsonMode mode = JsonMode::Plain) {
  FromJsonValueInto(Json::Parse(text), value, mode);
}

namespace detail {

template <class T>
concept HasOwnFields = requires(T& record, Archive& field) { record.Fields(field); };
template <class T>
concept HasFreeFields = requires(T& record, Archive& field) { Fields(field, record); };
template <class T>
concept HasTypeTable = std::same_as<std::remove_cvref_t<decltype(T::Types())>, TypeTable<T>>;
template <class T>
concept CanBeEmpty = HasOwnFields<T> || HasFreeFields<T> || requires(T& items) { items.begin(); };

}  // namespace detail

template <class T>
void Archive::Transfer(T& value) {
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                               std::type_identity<T>>::type;
    // The upper half of an unsigned 64-bit number travels as negative numbers.
    using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, std::int64_t, Number>>;
    EnumTable names;
    if constexpr (NamedEnum<T>) names = EnumNames(value);
    auto number = static_cast<std::int64_t>(value);
    if (TransferInteger(number, Limits::min(), Limits::max(), names))
      value = static_cast<T>(number);
  } else {
    TransferRecord(value);
  }
}

template <class T>
void Archive::Transfer(Optional<T>& value) {
  if (IsNullInput()) return value.Reset();
  if (HasInput() && !value) value = T();
  if (value) {
    if (IsWriting() || HasInput()) Transfer(*value);
  } else if (IsWriting() && WriteAbsent(detail::CanBeEmpty<T>)) {
    T empty = T();
    Transfer(empty);
  }
}

template <class T>
void Archive::Transfer(Ref<T>& value) {
  if constexpr (detail::HasTypeTable<T>) {
    TransferTyped(value);
  } else {
    if (IsNullInput()) value.Reset();
    if (IsReading() && !value && (HasInput() || FillsMissing())) value = MakeRef<T>();
    if (value) {
      TransferRecord(*value);
    } else if (IsWriting() && WriteAbsent(true)) {
      TransferRecord(*MakeRef<T>());
    }
  }
}

template <class T>
void Archive::TransferTyped(Ref<T>& record) {
  if (IsNullInput()) record.Reset();
  if (HasInput()) {
    const std::string key = ReadTypeKey();
    if (!T::Types().Contains(key)) ThrowUnknownType(key);
    if (!record || !T::Types().Names(key, *record)) record = T::Types().Make(key);
  }
  if (record) {
    TransferRecord(*record);
    if (IsWriting()) WriteTypeKey(T::Types().KeyOf(*record));
  } else if (IsWriting()) {
    WriteAbsent(false);
  }
}

template <class T>
void Archive::TransferRecord(T& record) {
  static_assert(detail::HasOwnFields<T> || detail::HasFreeFields<T>,
                "A record needs a public `void Fields(Archive&)`, and its header included");
  if (!BeginRecord()) return;
  if constexpr (requires { record.OnBeforeSerialize(); }) {
    if (IsWriting()) record.OnBeforeSerialize();
  }
  if constexpr (detail::HasOwnFields<T>) {
    record.Fields(*this);
  } else {
    Fields(*this, record);
  }
  EndRecord();
  if constexpr (requires { record.OnAfterDeserialize(); }) {
    if (IsReading()) record.OnAfterDeserialize();
  }
}

template <class Items>
void Archive::TransferItems(Items& items) {
  using Item = typename Items::value_type;
  if (!BeginItems()) return;
  if (IsWriting()) {
    for (const Item& item : std::as_const(items)) WriteItem(Bind(item));
    return;
  }
  Items read;
  for (int i = 0; i < InputCount(); ++i) {
    Item item = Item();
    ReadItem(i, Bind(item));
    if constexpr (std::same_as<Items, std::vector<Item>>) {
      read.push_back(std::move(item));
    } else {
      read.Add(std::move(item));
    }
  }
  items = std::move(read);
}

template <class K, class V>
void Archive::Transfer(OrderedMap<K, V>& map) {
  if (!BeginMap()) return;
  if (IsWriting()) {
    for (const auto& [key, value] : std::as_const(map)) WriteEntry(Bind(key), Bind(value));
    return;
  }
  if (IsNullInput()) map.Clear();
  for (int i = 0; i < InputCount(); ++i) {
    K key = K();
    V value = V();
    ReadEntry(i, Bind(key), Bind(value));
    map.Set(key, std::move(value));
  }
}

}  // namespace tresk
