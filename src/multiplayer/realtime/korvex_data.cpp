/*
 * Holds a match payload as a list of positions, and converts it from and to a JSON array that may
 * end with the payload's id. A setter records a kind beside the value, while parsing derives the
 * kind from the JSON. The getters compare kinds and convert nothing: asking for another kind than
 * the recorded one gives none.
 */
#include "multiplayer/realtime/korvex_data.h"

#include <cmath>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/guid.h"

namespace tresk::multiplayer {
namespace {

/// A whole number goes without its point.
Json Written(const Json& value) {
  constexpr double kExactBelow = 1e15;
  if (!value.IsFloat()) return value;
  const double number = value.AsDouble();
  // 3.0 is written as 3, while 2.5 stays as it is, and so do numbers from 1e15 up.
  const bool isWhole = std::abs(number) < kExactBelow && number == std::trunc(number);
  return isWhole ? Json(value.AsInt64()) : value;
}

}  // namespace

KorvexData::KorvexData(std::string_view text) : KorvexData(FromArray(Json::Parse(text))) {}

KorvexData KorvexData::FromArray(const Json& array) {
  if (!array.IsArray()) throw JsonError("A match payload must be an array");
  auto values = array.Items();
  KorvexData data;
  // Empty means received without an id. Left unset, UUID() would invent one for a message that
  // came without it.
  data.uuid_ = std::string();
  // A GUID at the end is the id and not a position, so an array of 7, "a" and a GUID has two
  // positions. Another text at the end stays a position.
  if (const auto id = Guid::TryParse(values.LastOrDefault().StringOr(""))) {
    data.uuid_ = id->ToString();
    values.RemoveLast();
  }
  for (const auto& value : values) data.positions_.Add({KindOf(value), value});
  return data;
}

KorvexData::Kind KorvexData::KindOf(const Json& received) {
  // 5 becomes an Int, and 3000000000, beyond the range of int, a Long.
  if (received.IsInteger()) return std::in_range<int>(received.AsInt64()) ? Kind::Int : Kind::Long;
  if (received.IsFloat()) return Kind::Double;
  return received.IsString() ? Kind::String : Kind::Other;
}

const std::string& KorvexData::UUID() const {
  // The id is made on first demand and then kept. A copy taken before that would draw a different
  // one.
  if (!uuid_) uuid_ = Guid::NewGuid().ToString();
  return *uuid_;
}

List<Json> KorvexData::RawData() const {
  return positions_.Select([](const Position& position) { return Written(position.value); });
}

const Json* KorvexData::Find(int index, Kind kind) const {
  if (index >= positions_.Count() || positions_[index].kind != kind) return nullptr;
  return &positions_[index].value;
}

Optional<int> KorvexData::GetInt(int index) const {
  if (const auto* value = Find(index, Kind::Int)) return value->AsInt();
  return {};
}

Optional<std::int64_t> KorvexData::GetLong(int index) const {
  if (const auto* value = Find(index, Kind::Long)) return value->AsInt64();
  return {};
}

Optional<float> KorvexData::GetFloat(int index) const {
  if (const auto* value = Find(index, Kind::Float)) return static_cast<float>(value->AsDouble());
  return {};
}

Optional<double> KorvexData::GetDouble(int index) const {
  if (const auto* value = Find(index, Kind::Double)) return value->AsDouble();
  return {};
}

Optional<std::string> KorvexData::GetString(int index) const {
  if (const auto* value = Find(index, Kind::String)) return value->AsString();
  return {};
}

Optional<KorvexData> KorvexData::GetData(int index) const {
  if (index >= positions_.Count()) return {};
  return FromArray(positions_[index].value["RawData"]);
}

KorvexData& KorvexData::Set(int index, Kind kind, Json value) {
  if (index > kMaxIndex) {
    throw ArgumentError(Format("Index cannot be higher then 128 (Size:{0}", index), "index");
  }
  while (positions_.Count() <= index) positions_.Add(Position());
  // Setting index 2 of empty data first adds default positions 0 and 1, so that the list has no
  // gaps.
  positions_[index] = {kind, std::move(value)};
  return *this;
}

KorvexData& KorvexData::SetInt(int index, int value) { return Set(index, Kind::Int, value); }

KorvexData& KorvexData::SetLong(int index, std::int64_t value) {
  return Set(index, Kind::Long, value);
}

KorvexData& KorvexData::SetFloat(int index, float value) { return Set(index, Kind::Float, value); }

KorvexData& KorvexData::SetDouble(int index, double value) {
  return Set(index, Kind::Double, value);
}

KorvexData& KorvexData::SetString(int index, std::string value) {
  return Set(index, Kind::String, std::move(value));
}

KorvexData& KorvexData::SetData(int index, const KorvexData& value) {
  auto positions = Json::Array();
  positions.EditItems() = value.RawData();
  // The nested payload travels as an object, whose RawData is what GetData reads back. Asking for
  // the UUID also fixes the id of `value` if it had none.
  return Set(index, Kind::Other, Json::Object({{"RawData", positions}, {"UUID", value.UUID()}}));
}

// The empty value holds the place, so that the positions after it keep their indexes.
KorvexData& KorvexData::SetAbsent(int index) { return Set(index, Kind::Other, Json()); }

std::string KorvexData::ToString() const {
  auto array = Json::Array();
  array.EditItems() = RawData();
  // New data carries an id here once UUID() has been called, and received data if it came with
  // one.
  if (uuid_ && !uuid_->empty()) array.Add(*uuid_);
  return array.ToString();
}

}  // namespace tresk::multiplayer
