#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::multiplayer {

/// The payload of a match message: values by position, written as a JSON array that may end with
/// the message's id. A getter answers only for a value of exactly its kind, and the text keeps no
/// widths: a receiver reads whole numbers with `GetInt`, and the others with `GetDouble`.
class KorvexData {
 public:
  static constexpr int kMaxIndex = 128;

  KorvexData() = default;
  /// Throws JsonError unless the text is an array.
  explicit KorvexData(std::string_view text);

  /// A payload made here draws its id at the first call. A received one has the id that it came
  /// with, or an empty one.
  const std::string& UUID() const;
  List<Json> RawData() const;

  Optional<int> GetInt(int index) const;
  Optional<std::int64_t> GetLong(int index) const;
  Optional<float> GetFloat(int index) const;
  Optional<double> GetDouble(int index) const;
  Optional<std::string> GetString(int index) const;
  /// Throws JsonError if the position holds something else.
  Optional<KorvexData> GetData(int index) const;

  // The positions that a setter skips become empty texts.
  KorvexData& SetInt(int index, int value);
  KorvexData& SetLong(int index, std::int64_t value);
  KorvexData& SetFloat(int index, float value);
  KorvexData& SetDouble(int index, double value);
  KorvexData& SetString(int index, std::string value);
  KorvexData& SetData(int index, const KorvexData& value);
  /// Writes `null`, which no getter answers for.
  KorvexData& SetAbsent(int index);

  std::string ToString() const;
  std::string Serialize() const { return ToString(); }

 private:
  enum class Kind { Int, Long, Float, Double, String, Other };

  struct Position {
    Kind kind = Kind::String;
    Json value = "";
  };

  static Kind KindOf(const Json& received);
  static KorvexData FromArray(const Json& array);
  const Json* Find(int index, Kind kind) const;
  KorvexData& Set(int index, Kind kind, Json value);

  mutable Optional<std::string> uuid_;
  List<Position> positions_;
};

}  // namespace tresk::multiplayer
