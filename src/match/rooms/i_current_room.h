#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "foundation/async/promise.h"
#include "foundation/events/event_args.h"
#include "platform/base/event.h"
#include "rules/play/game_action.h"
#include "rules/play/state_change.h"

namespace tresk::chat {
struct TreskChatMove;
}
namespace tresk::data {
class TableConfig;
class TreskUser;
}  // namespace tresk::data
namespace tresk::ui {
class TimerController;
}

namespace tresk::match {

struct ChatMove;

class GamePlayer;

/// The toast that says that the rematch was declined.
void ShowRematchDenied();

/// Where the table's moves go in and come out again, whoever plays them. The table screen talks to
/// the room alone, never to the network or to the bots.
class ICurrentRoom {
 public:
  using Users = List<Ref<data::TreskUser>>;

  virtual ~ICurrentRoom() = default;

  /// Once the seats exist; seat 0 is the local player's.
  virtual void Initialize(List<Handle<GamePlayer>> players, Handle<ui::TimerController> timer) = 0;
  virtual void Destroy() = 0;
  /// Draws the room's debug overlay, if it has one.
  virtual void OnGUI() = 0;
  /// The class that really serves the match, which tells an online one from an offline one.
  virtual const std::type_info& GetRoomType() const = 0;

  virtual void Send(const rules::PlayCard& move) = 0;
  virtual Optional<rules::PlayCard> Receive() = 0;
  /// The move that the local seat's bot would play. The promise itself may be empty.
  virtual Promise<Optional<rules::PlayCard>> BotSuggestedMove() = 0;

  /// From the order of the match to the seats on this screen, and back.
  virtual int GetLocalPlayerIndex(int source) const = 0;
  virtual int GetExternalPlayerIndex(int source) const = 0;
  /// In the order of the match.
  virtual Users GetPlayers() const = 0;
  virtual bool IsBot(const Ref<data::TreskUser>& player) const = 0;

  /// A hand has ended; with an unfinished result, another follows.
  virtual void OnGameEnded(const rules::TreskEndGame& endGame) = 0;
  /// Leaves the match and goes back to the menus: settles once the player is off the table, and
  /// fails where the way off failed, the table still standing.
  virtual Promise<> LeaveGame() = 0;
  /// Leaves without navigating.
  virtual Promise<> LeaveRoom() = 0;
  /// The player asked to leave, and goes once the leave's full-screen ad has gone: the next hand,
  /// which the others may deal meanwhile, is not dealt on this table, or it would take the leave
  /// down with the sheet.
  virtual void LeaveAsked() = 0;
  /// From the ask to leave, or the leave itself, on: the table is on its way out.
  virtual bool Leaving() const = 0;
  virtual void AskContinueMatch() = 0;
  virtual void DoContinueMatch() = 0;
  /// Asks the others for a rematch: settles once the ask has gone to them, or will not go.
  virtual Promise<> AskRematch() = 0;
  virtual bool CanAskRematch() const = 0;
  virtual Promise<> SendChat(const ChatMove& chat) = 0;

  virtual Ref<data::TableConfig> Table() const = 0;
  virtual bool IsInvitedMatch() const = 0;
  virtual std::string MatchId() const = 0;
  virtual int MatchMultiplier() const = 0;
  virtual bool MatchEnded() const = 0;

  Event<const Users&> PlayersChanged;
  /// The whole seconds left to play, to continue or to ask for a rematch.
  Event<const ValueChangedEventArgs<int>&> TurnTimerChanged;
  Event<const ValueChangedEventArgs<int64_t>&> OnMatchEnded;
  Event<const chat::TreskChatMove&> ChatReceived;
  /// The players whom the table waits for, back in a moment: the game's own full-screen ad hides
  /// their table. Empty once it waits for nobody.
  Event<const Users&> ComingBack;
  /// A turn ran out, and the room had a move played in its place.
  Event<> TurnTimeout;
  /// The online room gives up, and asks to go on offline.
  Event<> SwitchRoom;
};

}  // namespace tresk::match
