#pragma once

#include "analytics/match/match_move_info.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {
class JoinRoomController;
}
namespace tresk::rules {
class Game;
struct PlayCard;
}  // namespace tresk::rules

namespace tresk::analytics {

/// The log of an online match's moves: `ServiceLocator::Analytics()->analyticsV3Match`. Moves are
/// always recorded, and posted only if the configuration asks for it. A post that fails is lost.
class AnalyticsV3_Match final : public Component {
 public:
  /// Records a move that has arrived and is not yet applied, and reports one whose card the mover
  /// does not hold.
  void ProcessMove(const rules::PlayCard& move, int moveId, const std::string& senderId,
                   const Handle<match::JoinRoomController>& jrc, const Handle<rules::Game>& game);
  /// Marks a move as rejected. It must be named, since later ones may have arrived meanwhile.
  void SetLastError(const std::string& errorMessage, int moveId);
  /// The same, for a caller that has the move but not its id.
  void SetLastError(const std::string& errorMessage, const rules::PlayCard& move);
  void Reset() { movesToSend.Clear(); }

  bool AnalyticsEnabled(bool isTreskone) const;
  bool CanSendAnalytics(bool isTreskone, bool isEndMatch) const;
  /// Posts and forgets the recorded moves, if enough of them wait or the match has ended.
  void SendAnalytics(bool isTreskone, bool isEndMatch);

 private:
  Routine SendRemoteAnalytics(MatchMoveInfo move);

  List<MatchMoveInfo> movesToSend;
};

}  // namespace tresk::analytics
