#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "rules/game_initializer.h"
#include "rules/play/game_action.h"

namespace tresk::rules {

/// A record that travels as a value. A `MatchState` travels too, by `Ref`.
template <class T>
concept IProtoSerializable =
    std::same_as<T, GameAction> || std::same_as<T, PlayCard> || std::same_as<T, StartGame> ||
    std::same_as<T, GameInitializer> || std::same_as<T, GameScore> || std::same_as<T, GameMode> ||
    std::same_as<T, MatchResult> || std::same_as<T, TeamScore>;

/// The protocol-buffers form of the rules' records, which peers rely on byte for byte. Every action
/// travels inside the `GameAction` envelope. Bytes that cannot be read raise a `FormatError`.
class TreskSerializer {
 public:
  static std::string Serialize(const GameAction& action);
  static std::string Serialize(const GameInitializer& initializer);
  static std::string Serialize(const MatchState& match);
  static std::string Serialize(const GameScore& score);
  static std::string Serialize(const GameMode& mode);
  static std::string Serialize(MatchResult result);
  static std::string Serialize(const TeamScore& score);

  /// Reads a message into an existing record: what it does not carry stays as it is. After a
  /// failure the record may hold part of the message.
  static void Merge(std::string_view bytes, GameAction& action);
  static void Merge(std::string_view bytes, PlayCard& action);
  static void Merge(std::string_view bytes, StartGame& action);
  static void Merge(std::string_view bytes, GameInitializer& initializer);
  static void Merge(std::string_view bytes, MatchState& match);
  static void Merge(std::string_view bytes, GameScore& score);
  static void Merge(std::string_view bytes, GameMode& mode);
  static void Merge(std::string_view bytes, MatchResult& result);
  static void Merge(std::string_view bytes, TeamScore& score);

  template <IProtoSerializable T>
  static T Deserialize(std::string_view bytes) {
    T record{};
    Merge(bytes, record);
    return record;
  }
  template <std::same_as<MatchState> T>
  static Ref<T> Deserialize(std::string_view bytes) {
    auto match = MakeRef<T>();
    Merge(bytes, *match);
    return match;
  }

  template <class T>
  static auto DeepClone(const T& record) {
    return Deserialize<T>(Serialize(record));
  }
};

}  // namespace tresk::rules
