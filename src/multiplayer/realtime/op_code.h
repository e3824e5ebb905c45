#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tresk::multiplayer {

// Only the server sends the negative codes.
/// The payload has the id of the reliable message that is refused.
inline constexpr std::int64_t OPCODE_REJECT = -1;
/// Position 0 has the id of the match to move to.
inline constexpr std::int64_t OPCODE_MATCH_MIGRATED = -2;
inline constexpr std::int64_t OPCODE_MATCH_STARTED = -3;
inline constexpr std::int64_t OPCODE_MATCHMAKING_FAILED = -4;

/// What a match message is about. Each group has four codes.
struct OpCodeGroup {
  static const OpCodeGroup ServerReady, Move, Chat, Rejoin, Turn, TurnTimer, EndMatch, AskRematch,
      RematchTimer, RematchReady, Pause, Ping, Leave, RestoreMoves, MigrateMatch, Error;

  /// Throws ArgumentOutOfRangeError for a number that no group has.
  static OpCodeGroup Get(int value);

  std::string ToString() const;
  bool operator==(const OpCodeGroup&) const = default;

  int Value = 0;
  std::string_view Description;
};

inline constexpr OpCodeGroup OpCodeGroup::ServerReady{1, "ServerReady"};
inline constexpr OpCodeGroup OpCodeGroup::Move{2, "Move"};
inline constexpr OpCodeGroup OpCodeGroup::Chat{3, "Chat"};
inline constexpr OpCodeGroup OpCodeGroup::Rejoin{4, "Rejoin"};
inline constexpr OpCodeGroup OpCodeGroup::Turn{5, "Turn"};
inline constexpr OpCodeGroup OpCodeGroup::TurnTimer{6, "TurnTimer"};
inline constexpr OpCodeGroup OpCodeGroup::EndMatch{7, "EndMatch"};
inline constexpr OpCodeGroup OpCodeGroup::AskRematch{8, "AskRematch"};
inline constexpr OpCodeGroup OpCodeGroup::RematchTimer{9, "RematchTimer"};
inline constexpr OpCodeGroup OpCodeGroup::RematchReady{10, "RematchReady"};
inline constexpr OpCodeGroup OpCodeGroup::Pause{11, "Pause"};
inline constexpr OpCodeGroup OpCodeGroup::Ping{12, "Ping"};
inline constexpr OpCodeGroup OpCodeGroup::Leave{13, "Leave"};
inline constexpr OpCodeGroup OpCodeGroup::RestoreMoves{14, "RestoreMoves"};
inline constexpr OpCodeGroup OpCodeGroup::MigrateMatch{15, "MigrateMatch"};
inline constexpr OpCodeGroup OpCodeGroup::Error{64, "Error"};

/// The code of a match message: its group, above a bit for the direction and one for the type.
struct OpCode {
  enum class Direction { ClientToServer = 0, ServerToClient = 2 };
  enum class Type { Request = 0, Response = 1 };

  static constexpr int kFlagBits = 2;

  static constexpr OpCode From(OpCodeGroup group, Direction direction, Type type) {
    return {group.Value << kFlagBits | static_cast<int>(direction) | static_cast<int>(type)};
  }

  OpCodeGroup Group() const { return OpCodeGroup::Get(Value >> kFlagBits); }
  std::string ToString() const;
  bool operator==(const OpCode&) const = default;

  int Value = 0;
};

}  // namespace tresk::multiplayer
