#pragma once

#include "match/end_game/end_game_extensions.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "rules/game_mode.h"

namespace tresk::match {

/// One way to score, with what each side took; the better side is coloured and ticked.
class EndGameDetailRow : public Component {
 public:
  struct Cell {
    Handle<Text> value;
    Node tick;
  };

  /// The player's side first.
  void Fill(TeamValues teamScores);

  int (*measure)(const rules::TeamScore&) = nullptr;
  /// The variant that the row belongs to, if any.
  bool rules::GameMode::* variant = nullptr;
  std::array<Cell, 2> cells;
  Color winnerColor;
  Color otherColor;
  /// The highest score, or -1 for a tie.
  int winner = -1;
};

/// The score after a hand: who took what, the hand's points and the standing of the match. The
/// player's side is on the left, whichever team that is.
class EndGameSheet : public Component {
 public:
  struct Side {
    Handle<Text> names;
    Handle<Text> matchScore;
    Handle<Text> handScore;
  };

  void Fill(const rules::TreskEndGame& endGame, const ICurrentRoom& room, int playerTeam);

  Handle<Text> title;
  Handle<Text> target;
  std::array<Side, 2> sides;
  List<Handle<EndGameDetailRow>> rows;
};

}  // namespace tresk::match
