#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "match/session/moves.h"
#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/list.h"

// The sides of a running match, of which a session has one each.
namespace tresk::match {

/// Carries the moves of one kind.
template <class TMove>
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;

  virtual Promise<> Send(const TMove& move) = 0;
  /// The consumer has taken every move up to and including this id.
  virtual void ConfirmAllMoveReceived(int upTo) = 0;

  /// The player's own moves come too, once the server has relayed them.
  Event<const TMove&> MoveReceived;
};

class IGameActionHandler {
 public:
  virtual ~IGameActionHandler() = default;

  virtual bool Disposed() const = 0;
  /// Rejects until every move seen so far, the player's last included, has been taken.
  virtual Promise<> Send(MoveData move) = 0;
  /// The next move in order, if it has arrived.
  virtual Optional<GameActionMove> TryReceive() = 0;
};

class IChatMoveHandler {
 public:
  virtual ~IChatMoveHandler() = default;

  virtual Promise<> Send(MoveData move) = 0;

  Event<const ChatMove&> MoveReceived;
};

struct TurnChangedEventArgs {
  std::string ToString() const { return Format("[TurnChanged: {0}, {1}]", TurnId, Timeout); }

  int TurnId = 0;
  int Timeout = 0;
};

class ITurnTimerHandler {
 public:
  virtual ~ITurnTimerHandler() = default;

  virtual Promise<bool> SetTurnTimeout(int turnId, int timeout) = 0;
  /// Absent before the first turn.
  virtual Optional<int> LastValueReceived() const = 0;
  /// The turn that the clock counts; 0 before the first.
  virtual int CurrentTurnId() const = 0;

  Event<int> Countdown;
  Event<> TurnTimeout;
  Event<const TurnChangedEventArgs&> TurnChanged;
};

/// The time after a match in which its players may ask for another.
class IMatchOverHandler {
 public:
  virtual ~IMatchOverHandler() = default;

  virtual Promise<bool> RematchReady() const = 0;
  virtual Promise<bool> AskRematch() = 0;
  virtual bool Alive() const = 0;

  Event<int> RematchCountdown;
};

enum class MatchState { NotStarted, Running, Ending, MatchOver };
TRESK_ENUM_NAMES(MatchState, NotStarted, Running, Ending, MatchOver);

class IMatchStateHandler {
 public:
  virtual ~IMatchStateHandler() = default;

  virtual MatchState CurrentState() const = 0;
  virtual Promise<Ref<IMatchOverHandler>> EndMatch(int rematchTimeout) = 0;
};

struct PlayerStateChangedEventArgs {
  std::string ToString() const {
    return Format("[PlayerStateChanged: {0}, {1} => {2}]", Player, OldStatus, NewStatus);
  }

  Ref<match::Player> Player;
  PlayerStatus OldStatus = PlayerStatus::Human;
  PlayerStatus NewStatus = PlayerStatus::Human;
};

class IConnectedPlayersHandler {
 public:
  virtual ~IConnectedPlayersHandler() = default;

  /// By seat.
  virtual const List<Ref<Player>>& MatchOrder() const = 0;
  /// The seats that belong to people, whether or not they are there.
  virtual int Humans() const = 0;
  virtual int ConnectedHumans() const = 0;
  /// The local player's index in `MatchOrder`.
  virtual int MyPeerId() const = 0;
  virtual int MatchOrderForPlayer(const Ref<Player>& player) const = 0;
  /// Whether the person of that seat has lost the connection without saying that they were leaving:
  /// they may be back in a moment, to the same seat.
  virtual bool CutOff(const Ref<Player>& player) const = 0;
  /// The ids of the players whose table the game's own full-screen ad hides for a moment, as the
  /// server tells: their seats are still theirs, and the turns' clock waits for them.
  virtual const List<std::string>& HiddenTables() const = 0;

  Event<const PlayerStateChangedEventArgs&> PlayerStateChanged;
  Event<> HiddenTablesChanged;
};

}  // namespace tresk::match
