/*
 * Looks up op code groups by number and formats groups and codes for reading, with the numbers in
 * hexadecimal.
 */
#include "multiplayer/realtime/op_code.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::multiplayer {

OpCodeGroup OpCodeGroup::Get(int value) {
  for (const auto& group :
       {ServerReady, Move, Chat, Rejoin, Turn, TurnTimer, EndMatch, AskRematch, RematchTimer,
        RematchReady, Pause, Ping, Leave, RestoreMoves, MigrateMatch, Error}) {
    if (group.Value == value) return group;
  }
  throw ArgumentOutOfRangeError("");
}

// Shows the group's lowest full code: Move, 2, is shifted by two bits and printed as 0x8.
std::string OpCodeGroup::ToString() const {
  return Format("[OpCodeGroup: {0} (0x{1:X})]", Description, Value << OpCode::kFlagBits);
}

// Throws for a code whose group is unknown, such as 64, which gives group 16.
std::string OpCode::ToString() const { return Format("[OpCode: 0x{0:X} {1}]", Value, Group()); }

}  // namespace tresk::multiplayer
