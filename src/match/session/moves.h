#pragma once

#include <string>

#include "match/session/player.h"
#include "platform/base/format.h"
#include "platform/base/optional.h"

namespace tresk::match {

/// What a move carries: text, bytes, or both.
struct MoveData {
  bool IsText() const { return Text && !Text->empty(); }
  bool IsBinary() const { return static_cast<bool>(Binary); }
  int BinaryLength() const { return Binary ? static_cast<int>(Binary->size()) : 0; }
  std::string ToString() const {
    return Format("[MoveData: Text: {0}, Binary Length: {1}]", Text.ValueOr("(null)"),
                  BinaryLength());
  }

  Optional<std::string> Text;
  Optional<std::string> Binary;
};

struct Move : MoveData {
  /// None in a move that is being sent, or that came from nobody known.
  Ref<Player> Sender;
};

/// A move that every device applies, in the order of the ids. They count from 1 in each match.
struct GameActionMove : Move {
  std::string ToString() const {
    return Format("[GameActionMove {0} by {1}, Text: {2}, Binary Length: {3}]", Id, Sender, Text,
                  BinaryLength());
  }

  int Id = 0;
};

/// A chat message, which is shown as it comes.
struct ChatMove : Move {
  std::string ToString() const {
    return Format("[ChatMove by {0}, Text: {1}, Binary Length: {2}]", Sender, Text, BinaryLength());
  }
};

}  // namespace tresk::match
