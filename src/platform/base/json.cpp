#include "platform/base/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/enum_names.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {

TRESK_ENUM_NAMES(Json::Kind, Null, Bool, Integer, Float, String, Array, Object);

namespace {

const Json& Null() {
  static const Json null;
  return null;
}

template <class Integer>
Optional<Integer> WholeNumber(const Json& json) {
  if (json.IsInteger()) {
    if (!std::in_range<Integer>(json.AsInt64())) return {};
    return static_cast<Integer>(json.AsInt64());
  }
  if (!json.IsFloat()) return {};
  constexpr auto kLimit = -static_cast<double>(std::numeric_limits<Integer>::min());
  const double real = json.AsDouble();
  if (real != std::trunc(real) || real < -kLimit || real >= kLimit) return {};
  return static_cast<Integer>(real);
}

template <class Integer>
Integer RequireWholeNumber(const Json& json) {
  if (const auto number = WholeNumber<Integer>(json)) return *number;
  throw JsonError(Format("Expected an integer of {0} bits, not this {1}.", sizeof(Integer) * 8,
                         json.GetKind()));
}

class Writer {
 public:
  explicit Writer(bool isIndented) : isIndented_(isIndented) {}

  std::string Write(const Json& json) && {
    WriteValue(json);
    return std::move(text_);
  }

 private:
  void WriteValue(const Json& json) {
    switch (json.GetKind()) {
      case Json::Kind::Null:
        text_ += "null";
        return;
      case Json::Kind::Bool:
        text_ += json.AsBool() ? "true" : "false";
        return;
      case Json::Kind::Integer:
        text_ += std::to_string(json.AsInt64());
        return;
      case Json::Kind::Float:
        return WriteFloat(json.AsDouble());
      case Json::Kind::String:
        return WriteString(json.AsString());
      case Json::Kind::Array:
        return WriteAll("[]", json.Items(), [&](const Json& item) { WriteValue(item); });
      case Json::Kind::Object:
        return WriteAll("{}", json.Members(), [&](const auto& member) {
          WriteString(member.first);
          text_ += isIndented_ ? ": " : ":";
          WriteValue(member.second);
        });
    }
  }

  void WriteAll(std::string_view brackets, const auto& entries, auto writeEntry) {
    text_ += brackets[0];
    ++depth_;
    for (bool isFirst = true; const auto& entry : entries) {
      if (!std::exchange(isFirst, false)) text_ += ',';
      BreakLine();
      writeEntry(entry);
    }
    --depth_;
    if (!entries.IsEmpty()) BreakLine();
    text_ += brackets[1];
  }

  void BreakLine() {
    if (isIndented_) text_.append("\n").append(2 * depth_, ' ');
  }

  void WriteFloat(double value) {
    const std::string number = ToText(value);
    if (!std::isfinite(value)) return WriteString(number);
    text_ += number;
    if (number.find_first_of(".E") == number.npos) text_ += ".0";
  }

  void WriteString(std::string_view value) {
    if (!IsValidUtf8(value)) return WriteString(ToUtf8(ToCodePoints(value)));
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapes = "\"\\bfnrt";
    const auto isPlain = [](unsigned char c) { return c >= ' ' && c != '"' && c != '\\'; };
    text_ += '"';
    for (auto rest = value.begin(); rest != value.end();) {
      // Most text has nothing to escape, and goes in whole.
      const auto plainEnd = std::find_if_not(rest, value.end(), isPlain);
      text_.append(rest, plainEnd);
      if ((rest = plainEnd) == value.end()) break;
      const auto c = static_cast<unsigned char>(*rest++);
      if (const auto escape = kEscaped.find(static_cast<char>(c)); escape != kEscaped.npos) {
        text_ += {'\\', kEscapes[escape]};
      } else {
        text_ += Format("\\u{0:x4}", c);
      }
    }
    text_ += '"';
  }

  std::string text_;
  bool isIndented_;
  int depth_ = 0;
};

}  // namespace

Json::Json(float value) : Json(ParseDouble(ToText(value))) {}

Json::Json(std::string value)
    : kind_(Kind::String), value_{.string = new std::string(std::move(value))} {}

Json::Json(const Json& other) : kind_(other.kind_), value_(other.value_) {
  if (IsString()) value_.string = new std::string(*value_.string);
  if (IsArray()) value_.items = new ItemList(*value_.items);
  if (IsObject()) value_.members = new MemberMap(*value_.members);
}

Json& Json::operator=(Json other) noexcept {
  std::swap(kind_, other.kind_);
  std::swap(value_, other.value_);
  return *this;
}

Json::~Json() {
  if (IsString()) delete value_.string;
  if (IsArray()) delete value_.items;
  if (IsObject()) delete value_.members;
}

Json Json::Array(std::initializer_list<Json> items) {
  Json array;
  array.EditItems() = items;
  return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
  Json object = Object();
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

Json Json::Object() {
  Json object;
  object.EditMembers();
  return object;
}

std::string Json::ToString() const { return Writer(false).Write(*this); }
std::string Json::ToIndentedString() const { return Writer(true).Write(*this); }

bool Json::AsBool() const {
  Require(Kind::Bool);
  return value_.boolean;
}

int Json::AsInt() const { return RequireWholeNumber<int>(*this); }

std::int64_t Json::AsInt64() const {
  return IsInteger() ? value_.integer : RequireWholeNumber<std::int64_t>(*this);
}

double Json::AsDouble() const {
  if (IsInteger()) return static_cast<double>(value_.integer);
  Require(Kind::Float);
  return value_.real;
}

const std::string& Json::AsString() const {
  Require(Kind::String);
  return *value_.string;
}

bool Json::BoolOr(bool fallback) const { return IsBool() ? value_.boolean : fallback; }
int Json::IntOr(int fallback) const { return WholeNumber<int>(*this).ValueOr(fallback); }

std::int64_t Json::Int64Or(std::int64_t fallback) const {
  return WholeNumber<std::int64_t>(*this).ValueOr(fallback);
}

double Json::DoubleOr(double fallback) const { return IsNumber() ? AsDouble() : fallback; }

std::string Json::StringOr(std::string_view fallback) const {
  return IsString() ? *value_.string : std::string(fallback);
}

const Json& Json::operator[](std::string_view key) const {
  const Json* member = Find(key);
  return member ? *member : Null();
}

const Json& Json::operator[](int index) const {
  return IsArray() && Items().HasIndex(index) ? Items()[index] : Null();
}

const Json* Json::Find(std::string_view key) const {
  return IsObject() ? value_.members->Find(key) : nullptr;
}

int Json::Count() const {
  if (IsArray()) return Items().Count();
  return IsObject() ? Members().Count() : 0;
}

const Json::ItemList& Json::Items() const {
  static const ItemList none;
  if (IsNull()) return none;
  Require(Kind::Array);
  return *value_.items;
}

const Json::MemberMap& Json::Members() const {
  static const MemberMap none;
  if (IsNull()) return none;
  Require(Kind::Object);
  return *value_.members;
}

Json& Json::Add(Json item) {
  EditItems().Add(std::move(item));
  return *this;
}

Json& Json::Set(std::string_view key, Json value) {
  EditMembers().Set(key, std::move(value));
  return *this;
}

Json& Json::Edit(std::string_view key) { return EditMembers()[key]; }

bool Json::Remove(std::string_view key) { return !IsNull() && EditMembers().Remove(key); }

Json::ItemList& Json::EditItems() {
  if (IsNull()) {
    value_.items = new ItemList();
    kind_ = Kind::Array;
  }
  Require(Kind::Array);
  return *value_.items;
}

Json::MemberMap& Json::EditMembers() {
  if (IsNull()) {
    value_.members = new MemberMap();
    kind_ = Kind::Object;
  }
  Require(Kind::Object);
  return *value_.members;
}

bool Json::operator==(const Json& other) const {
  if (kind_ != other.kind_) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
  if (IsBool()) return AsBool() == other.AsBool();
  if (IsInteger()) return AsInt64() == other.AsInt64();
  if (IsFloat()) return AsDouble() == other.AsDouble();
  if (IsString()) return AsString() == other.AsString();
  if (IsArray()) return Items() == other.Items();
  return Members() == other.Members();
}

void Json::Require(Kind kind) const {
  if (kind_ != kind) throw JsonError(Format("Expected a JSON {0}, not {1}.", kind, kind_));
}

}  // namespace tresk
